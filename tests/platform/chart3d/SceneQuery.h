#pragma once

#include "chart3d/PoBase.h"

#include <Inventor/misc/SoChildList.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/SbViewportRegion.h>

#include <vector>

// Finds scene nodes for the tests, inside node kits too.
namespace SceneQuery {

// Registers the kit classes; as a fixture's first member it runs before any kit member is made.
struct KitClasses {
    KitClasses() { PoBase::init(); }
};

// Runs a traversal the way a viewer would, so kits bring their geometry up to date.
inline void Traverse(SoNode& root)
{
    SoGetBoundingBoxAction action{SbViewportRegion(100, 100)};
    action.apply(&root);
}

inline void Collect(SoNode& node, const SoType& type, std::vector<SoNode*>& found)
{
    if (node.isOfType(type)) {
        found.push_back(&node);
    }
    if (const SoChildList* children = node.getChildren()) {
        for (int i = 0; i < children->getLength(); ++i) {
            Collect(*(*children)[i], type, found);
        }
    }
}

// Every node of the type in traversal order, the insides of node kits included.
template <typename Node>
std::vector<Node*> All(SoNode& root)
{
    Traverse(root);
    std::vector<SoNode*> nodes;
    Collect(root, Node::getClassTypeId(), nodes);
    std::vector<Node*> found;
    for (SoNode* node : nodes) {
        found.push_back(static_cast<Node*>(node));
    }
    return found;
}

template <typename Node>
Node* First(SoNode& root)
{
    const auto found = All<Node>(root);
    return found.empty() ? nullptr : found.front();
}

// A referenced node that is released at the end of the scope.
template <typename Node>
class Held {
public:
    explicit Held(Node* node) : node_(node) { node_->ref(); }
    ~Held() { node_->unref(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Node* operator->() const { return node_; }
    Node& operator*() const { return *node_; }
    Node* get() const { return node_; }

private:
    Node* node_;
};

}  // namespace SceneQuery
