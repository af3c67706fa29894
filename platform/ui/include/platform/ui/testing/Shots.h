// Screenshot support for the programs' shots tools (run under xvfb-run, not
// tests): a window grabbed under a title bar drawn like a Windows caption,
// since there is no window manager under Xvfb, and dialogs answered without
// waiting.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <functional>

namespace plat::uitest {

// How Shots::shoot shows a window.
struct ShotOptions {
    bool activate = true;  // made the active window first
    bool hideAfter = true;
    int waitMs = 300;      // for what the window does as it is shown
};

class Shots {
public:
    // Pictures go to outDir as <name>.png; the folder is made. shoot() works
    // as the options say.
    explicit Shots(const QString& outDir, const ShotOptions& options = {}) : out_(outDir), options_(options) {
        QDir().mkpath(out_);
    }

    const QString& folder() const { return out_; }

    // The window as shown; a caption that does not fit shows cut with an ellipsis.
    bool grab(QWidget& w, const QString& name) const {
        QTest::qWait(250);
        QScreen* screen = w.screen();
        if (!screen) return false;
        const QRect r = w.frameGeometry();
        const QPixmap body = screen->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        const int bar = 22;
        QPixmap all(body.width(), body.height() + bar);
        all.fill(Qt::white);
        {
            QPainter p(&all);
            p.fillRect(0, 0, all.width(), bar, QColor(0, 84, 166));
            p.setPen(Qt::white);
            QFont f = QApplication::font();
            f.setBold(true);
            p.setFont(f);
            const bool minimise = w.windowFlags() & Qt::WindowMinimizeButtonHint;
            const int buttons = minimise ? 70 : 26;
            const QRect text(6, 0, all.width() - 6 - buttons, bar);
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(f).elidedText(w.windowTitle(), Qt::ElideRight, text.width()));
            p.drawText(QRect(all.width() - buttons, 0, buttons - 4, bar), Qt::AlignVCenter | Qt::AlignRight,
                       minimise ? "_  □  X" : "X");
            p.drawPixmap(0, bar, body);
        }
        return save(all, name);
    }

    // The whole screen's top left corner (open menus included).
    bool grabScreen(QWidget& w, const QString& name, int width = 700, int height = 600) const {
        QTest::qWait(300);
        return w.screen() && save(w.screen()->grabWindow(0, 0, 0, width, height), name);
    }

    // Shows f near the corner, lets prepare set it up, and grabs it.
    void shoot(plat::ui::Form& f, const QString& name, const std::function<void()>& prepare = {}) const {
        const ShotOptions& o = options_;
        if (!f.isVisible()) f.Show();
        f.move(30, 30);
        if (o.activate) QApplication::setActiveWindow(&f);
        if (prepare) prepare();
        QTest::qWait(o.waitMs);
        grab(f, name);
        if (o.hideAfter) f.hide();
    }

    // A message box as the window layer builds it.
    void shootBox(const QString& name, const QString& text, int32_t style) const {
        plat::ui::MsgBoxRequest r;
        r.prompt = text;
        r.title = plat::ui::appTitle();
        r.style = style;
        auto box = plat::ui::buildMessageBox(r);
        box->show();
        box->move(40, 40);
        grab(*box, name);
    }

private:
    bool save(const QPixmap& picture, const QString& name) const {
        const bool ok = picture.save(out_ + "/" + name + ".png");
        if (!ok) std::fprintf(stderr, "could not save %s\n", qPrintable(name));
        return ok;
    }
    QString out_;
    ShotOptions options_;
};

// Answers every message box with its default button, photographed as
// msg-1, msg-2, ... when shots is given; a modal form is handed to onModal
// (when set) while shown and then unloaded, so that no window waits.
class AutoAnswer final : public plat::ui::Dialogs {
public:
    explicit AutoAnswer(const Shots* boxShots = nullptr) : shots_(boxShots), previous_(&plat::ui::dialogs()) {
        plat::ui::setDialogs(this);
    }
    ~AutoAnswer() override { plat::ui::setDialogs(previous_ == this ? nullptr : previous_); }

    std::function<void(plat::ui::Form&)> onModal;

    int16_t msgBox(const plat::ui::MsgBoxRequest& r) override {
        if (shots_) shots_->shootBox(QString("msg-%1").arg(++count_), r.prompt, r.style);
        return r.defaultAnswer();
    }
    bool openFile(const plat::ui::FileRequest&, QString&) override { return false; }
    bool saveFile(const plat::ui::FileRequest&, QString&) override { return false; }
    bool selectFolder(QWidget*, const QString&, const QString&, QString&) override { return false; }
    bool chooseColor(QWidget*, uint32_t&) override { return false; }
    void showModal(plat::ui::Form& f) override {
        if (!onModal) {
            f.Unload();
            return;
        }
        f.Show();
        onModal(f);
        if (f.isLoaded()) f.Unload();
    }

private:
    const Shots* shots_;
    plat::ui::Dialogs* previous_;
    int count_ = 0;
};

}  // namespace plat::uitest
