/*
 * Tracks one long run for the whole program in shared flags: the first LongRun turns the forms'
 * menu bars off, step() lets events in and reports a cancel, and the destructor turns the menus on
 * again.
 */
#include "platform/ui/longrun.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <vector>

namespace plat::ui {

namespace {

bool g_running = false;
bool g_cancel = false;
// Menu bars turned off for the run, to be turned on again after it.
std::vector<QPointer<QWidget>> g_menus;

void disableMenus() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = qobject_cast<Form*>(w);
        QWidget* menu = f ? f->menuWidget() : nullptr;
        if (menu && menu->isEnabled()) {
            menu->setEnabled(false);
            // A menu bar already disabled is not noted, so it stays disabled afterwards.
            g_menus.emplace_back(menu);
        }
    }
}

void restoreMenus() {
    for (const auto& m : g_menus)
        if (m) m->setEnabled(true);
    g_menus.clear();
}

}  // namespace

LongRun::LongRun() {
    if (g_running) return;
    g_running = true;
    // Cleared here and not at the end, so cancelled() still answers after the run.
    g_cancel = false;
    started_ = true;
    disableMenus();
}

LongRun::~LongRun() {
    if (!started_) return;
    g_running = false;
    restoreMenus();
}

bool LongRun::step() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !g_cancel;
}

void LongRun::cancel() {
    if (g_running) g_cancel = true;
}

bool LongRun::running() { return g_running; }
bool LongRun::cancelled() { return g_cancel; }

}  // namespace plat::ui
