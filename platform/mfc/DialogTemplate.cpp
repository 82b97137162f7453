/*
 * Indexes dialog templates by id for lookup. The map holds pointers into the array given to
 * SetDialogTemplates, so that array must outlive every use of a found template.
 */
#include "mfc/DialogTemplate.h"

#include <unordered_map>

namespace {
std::unordered_map<UINT, const DialogTemplate*>& Templates()
{
    static std::unordered_map<UINT, const DialogTemplate*> templates;
    return templates;
}
} // namespace

void SetDialogTemplates(const DialogTemplate* templates, std::size_t count)
{
    Templates().clear();
    for (std::size_t i = 0; i < count; ++i) {
        // emplace keeps the first template when an id occurs twice.
        Templates().emplace(templates[i].id, &templates[i]);
    }
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    const auto found = Templates().find(id);
    return found != Templates().end() ? found->second : nullptr;
}
