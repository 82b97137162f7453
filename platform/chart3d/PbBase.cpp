/*
 * Keeps the list of kits using a data object, each entered once, and tells them when its content
 * changes or it is destroyed.
 */
#include "chart3d/PbBase.h"

#include "chart3d/PoBase.h"

#include <algorithm>

PbBase::~PbBase()
{
    // Iterates over a copy, so a kit may call removeUser from within dataDestroyed.
    const auto users = users_;
    for (PoBase* kit : users) {
        kit->dataDestroyed(*this);
    }
}

void PbBase::addUser(PoBase& kit)
{
    if (std::find(users_.begin(), users_.end(), &kit) == users_.end()) {
        users_.push_back(&kit);
    }
}

void PbBase::removeUser(PoBase& kit)
{
    users_.erase(std::remove(users_.begin(), users_.end(), &kit), users_.end());
}

void PbBase::contentChanged()
{
    // Raised before the kits are told, so they already see the new revision.
    ++revision_;
    for (PoBase* kit : users_) {
        kit->dataChanged();
    }
}
