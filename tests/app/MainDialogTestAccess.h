#pragma once
// The main dialog's tests' way in (the seam named in app/TestSeams.h): a
// CBaseTemplateDlg, nothing added, whose timer handler, play-time and
// statistics steps, game screen, hint panel and step flags are public.
#include "app/MainDialog.h"
#include "app/TestSeams.h"

struct MainDialogTestAccess : CBaseTemplateDlg {
    using CBaseTemplateDlg::CBaseTemplateDlg;

    using CBaseTemplateDlg::OnTimer;
    using CBaseTemplateDlg::StartPlayTimeTimer;
    using CBaseTemplateDlg::UpdateStatistics;

    using CBaseTemplateDlg::display;
    using CBaseTemplateDlg::elapsedShown;
    using CBaseTemplateDlg::gameScreen;
    using CBaseTemplateDlg::playStart;
    using CBaseTemplateDlg::ready;
};
