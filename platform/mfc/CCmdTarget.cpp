/*
 * Finds the handler for a command, update request, notification or private message in the object's
 * chain of message maps and runs it. The search starts at the map of the object's own class.
 */
#include "mfc/CCmdTarget.h"

const MessageMapEntry* MessageMap::Find(MessageMapEntry::Kind kind, UINT id, int code) const
{
    // Derived maps come first, so their entry hides a base class's entry for the same kind, id and
    // code.
    for (const MessageMap* map = this; map != nullptr; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.kind == kind && entry.id == id && entry.code == code) {
                return &entry;
            }
        }
    }
    return nullptr;
}

const MessageMap& CCmdTarget::ClassMessageMap()
{
    static const MessageMap map{nullptr, {}};
    return map;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra)
{
    const bool update = code == CN_UPDATE_COMMAND_UI;
    // Update handlers are entered under code 0 with a kind of their own, so CN_UPDATE_COMMAND_UI
    // is replaced by 0 for the lookup.
    const MessageMapEntry* entry = GetMessageMap().Find(
        update ? MessageMapEntry::Kind::UpdateUI : MessageMapEntry::Kind::Command, id, update ? 0 : code);
    if (entry == nullptr) {
        return FALSE;
    }
    // With CN_COMMAND a non-null extra is taken to be a CommandHandlerQuery, so nothing else may
    // be passed there.
    if (code == CN_COMMAND && extra != nullptr) {
        static_cast<CommandHandlerQuery*>(extra)->found = true;
        return TRUE;
    }
    entry->handler(*this, 0, 0, extra);
    return TRUE;
}

BOOL CCmdTarget::OnMapMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const MessageMapEntry* entry = GetMessageMap().Find(MessageMapEntry::Kind::Message, message, 0);
    if (entry == nullptr) {
        return FALSE;
    }
    result = entry->handler(*this, wParam, lParam, nullptr);
    return TRUE;
}
