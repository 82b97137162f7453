#pragma once

#include <utility>

// A scene node a kit keeps from one build to the next, so that a rebuild refills the node's
// arrays in place instead of allocating and touching them afresh. Made on first use; holds one
// reference, given back on reset and at the end.
template <typename Node>
class KeptNode {
public:
    KeptNode() = default;
    KeptNode(const KeptNode&) = delete;
    KeptNode& operator=(const KeptNode&) = delete;
    ~KeptNode() { reset(); }

    Node& get()
    {
        if (node_ == nullptr) {
            node_ = new Node;
            node_->ref();
        }
        return *node_;
    }

    void reset()
    {
        if (node_ != nullptr) {
            std::exchange(node_, nullptr)->unref();
        }
    }

private:
    Node* node_ = nullptr;
};
