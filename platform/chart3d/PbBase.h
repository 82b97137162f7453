#pragma once

#include <cstdint>
#include <vector>

class PoBase;

// Base of the kit's data objects (grids, mappings, isovalue lists). They are not scene nodes: the
// caller owns them, and every node kit that uses one is told when its content changes, so the kit
// regenerates its geometry before it is drawn next.
class PbBase {
public:
    PbBase() = default;
    PbBase(const PbBase&) = delete;
    PbBase& operator=(const PbBase&) = delete;
    virtual ~PbBase();

    // Grows by one on every change of the content.
    std::uint64_t revision() const { return revision_; }

    void addUser(PoBase& kit);
    void removeUser(PoBase& kit);

protected:
    void contentChanged();

private:
    std::uint64_t revision_ = 0;
    std::vector<PoBase*> users_;
};
