#pragma once
// CGdiObject: owns one GDI object (pen, font, bitmap...) and deletes it.
// Attach takes a handle only while the object is empty, so a handle is never
// overwritten without being deleted; moving hands the handle over.
#include "framework/CObject.h"

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    HGDIOBJ m_hObject = nullptr;

    constexpr CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }
    CGdiObject(CGdiObject&& other) noexcept;
    CGdiObject& operator=(CGdiObject&& other) noexcept;

    // FALSE (and nothing taken) for a NULL handle or while a handle is held.
    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    // Deletes the held object; FALSE when there is none.
    BOOL DeleteObject();
    // GetObject of the held handle; 0 while empty.
    int GetObject(int size, void* buffer) const;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
};
