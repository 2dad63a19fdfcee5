#pragma once
// CCmdTarget: an object with a message map that can serve commands.
#include "framework/CObject.h"
#include "framework/MessageMap.h"

class CCmdTarget : public CObject {
public:
    constexpr CCmdTarget() = default;

    // Serves a command (WM_COMMAND id and notification code) from this
    // object's map chain; FALSE when no entry takes it.
    virtual BOOL OnCmdMsg(UINT id, UINT code);

    // The first entry for a message in the map chain, most derived class first.
    const MessageMapEntry* FindMessageEntry(UINT message, UINT code, UINT id) const;

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};
