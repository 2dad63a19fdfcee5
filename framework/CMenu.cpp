/*
 * Manages a menu handle together with an ownership flag. LoadMenu and Attach take ownership,
 * Detach drops the handle and every cached submenu wrapper, and DestroyMenu destroys only an owned
 * menu. GetSubMenu keeps one non-owning wrapper per submenu handle, so repeated calls return the
 * same pointer until this menu is detached, destroyed or reassigned.
 */
#include "framework/CMenu.h"

#include "framework/AfxGlobals.h"
#include "framework/CWnd.h"

CMenu::CMenu(CMenu&& other) noexcept
    : CObject(std::move(other)), m_hMenu(other.m_hMenu), owned_(other.owned_), subMenus_(std::move(other.subMenus_))
{
    other.m_hMenu = nullptr;
    other.owned_ = false;
}

CMenu& CMenu::operator=(CMenu&& other) noexcept
{
    if (this != &other) {
        DestroyMenu();
        m_hMenu = other.m_hMenu;
        owned_ = other.owned_;
        subMenus_ = std::move(other.subMenus_);
        other.m_hMenu = nullptr;
        other.owned_ = false;
    }
    return *this;
}

BOOL CMenu::LoadMenu(UINT resourceId)
{
    return Attach(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId)));
}

BOOL CMenu::Attach(HMENU menu)
{
    if (!menu || m_hMenu)
        return FALSE;
    m_hMenu = menu;
    owned_ = true;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    owned_ = false;
    subMenus_.clear();
    return menu;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // A borrowed menu reports success without being destroyed; Detach then clears the cache in
    // either case.
    BOOL ok = owned_ ? ::DestroyMenu(m_hMenu) : TRUE;
    Detach();
    return ok;
}

CMenu* CMenu::GetSubMenu(int position)
{
    HMENU sub = ::GetSubMenu(m_hMenu, position);
    if (!sub)
        return nullptr;
    // Linear search; the cache grows by one entry for each distinct submenu asked for.
    for (auto& known : subMenus_)
        if (known->m_hMenu == sub)
            return known.get();
    auto wrapper = std::make_unique<CMenu>();
    wrapper->m_hMenu = sub;  // borrowed: destroyed with its parent
    subMenus_.push_back(std::move(wrapper));
    return subMenus_.back().get();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, nullptr);
}
