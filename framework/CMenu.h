#pragma once
// CMenu: a menu handle. A menu loaded or attached here is owned and destroyed
// with the object; the submenus handed out by GetSubMenu are not owned (they
// go with their parent menu) and live as long as this object.
#include <memory>
#include <vector>

#include "framework/CObject.h"

class CWnd;

class CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override { DestroyMenu(); }
    CMenu(CMenu&& other) noexcept;
    CMenu& operator=(CMenu&& other) noexcept;

    HMENU m_hMenu = nullptr;

    // From the program's resources; FALSE while a menu is held.
    BOOL LoadMenu(UINT resourceId);
    BOOL Attach(HMENU menu);
    HMENU Detach();
    // Destroys an owned menu (a borrowed one is only let go).
    BOOL DestroyMenu();
    CMenu* GetSubMenu(int position);
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    // With TPM_RETURNCMD the chosen command, otherwise nonzero on success; the
    // command then arrives at owner as WM_COMMAND.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT ignored = nullptr);

    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

private:
    bool owned_ = false;
    std::vector<std::unique_ptr<CMenu>> subMenus_;
};
