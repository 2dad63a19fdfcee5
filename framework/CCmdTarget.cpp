/*
 * Finds message-map entries along the chain of maps, most derived first, and runs the first
 * matching command's thunk.
 */
#include "framework/CCmdTarget.h"

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The zero entry ends the list, and the null base pointer ends the chain here.
    static const MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    for (const MessageMap* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const MessageMapEntry* e = map->entries; e->message != 0; ++e) {
            if (e->message != message)
                continue;
            // Commands must also match the notification code and lie within idFirst..idLast; other
            // messages match on the message alone.
            if (message != WM_COMMAND || (e->code == code && id >= e->idFirst && id <= e->idLast))
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code)
{
    const MessageMapEntry* e = FindMessageEntry(WM_COMMAND, code, id);
    if (!e)
        return FALSE;
    e->thunk(this, MAKEWPARAM(id, code), 0);
    return TRUE;
}
