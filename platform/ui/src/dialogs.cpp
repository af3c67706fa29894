/*
 * Shows message boxes, file, folder and colour dialogs and modal forms, and waits for their
 * answer. The free functions fill in a missing owner, set up a FocusReturn and call the current
 * Dialogs service: the one given to setDialogs, or else RealDialogs, which shows Qt windows. The
 * FocusReturn is destroyed after the service has returned, and so hands the keyboard back once the
 * window is gone. On the offscreen platform RealDialogs ends the process, since a window there
 * would wait for ever.
 */
#include "platform/ui/dialogs.h"

#include "internal.h"
#include "platform/ui/Form.h"
#include "platform/ui/convert.h"
#include "platform/ui/typeahead.h"

#include <QApplication>
#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace plat::ui {

namespace detail {

bool noRealWindows() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// qFatal does not return, so callers need no exit of their own after this call.
void refuseRealWindow(const char* what, const QString& detail) {
    // No one can answer a window in the offscreen platform: stop loudly
    // instead of waiting for ever.
    qFatal("%s shown with no script to answer it: %s", what, qUtf8Printable(detail));
}

// Must be built before the new window is up, or that window would be taken for the opener. A modal
// window comes first, because a dialog opened from another dialog has to return to that one; the
// fallback counts only when no window is active.
FocusReturn::FocusReturn(QWidget* fallback, const QWidget* shown) {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    if (!w && fallback) w = fallback->window();
    if (!w || w == shown) return;
    window_ = w;
    field_ = w->focusWidget();
}

// A window manager hands the keyboard on by itself when a window closes,
// but not always to the opener: when a message box and the dialog under it
// close one right after the other, a late window manager focuses the dialog
// that is already gone, and the keyboard goes nowhere while the main
// window still looks focused. So the opener asks for it again.
FocusReturn::~FocusReturn() {
    if (!window_ || !window_->isVisible()) return;
    // A window still under another modal one must wait for that one.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window_) return;
    // Code may have moved the focus while the modal window was up: that
    // field wins over the one that had it before.
    QWidget* field = window_->focusWidget();
    if (!field) field = field_;
    // The window is activated before the field gets the focus, since in an inactive window
    // setFocus only notes the field for later.
    window_->activateWindow();
    if (field && field->isEnabled() && field->isVisibleTo(window_) && QApplication::focusWidget() != field)
        field->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace detail

// The order matters twice: buttons are added in it, and the default button number counts along it.
// An empty list stands for an unknown button set.
QList<int16_t> MsgBoxRequest::answers() const {
    switch (buttonSet()) {
    case vbOKOnly: return {vbOK};
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {};
    }
}

// Sets without a Cancel, such as Yes and No, give 0 unless OK is the sole button: they have no
// answer for Escape.
int16_t MsgBoxRequest::escapeAnswer() const {
    const QList<int16_t> a = answers();
    if (a.contains(vbCancel)) return vbCancel;
    if (a.size() == 1 && a[0] == vbOK) return vbOK;
    return 0;
}

// The button number counts from one: with Yes and No, 2 gives vbNo, while 3 lies past the end and
// falls back to vbYes.
int16_t MsgBoxRequest::defaultAnswer() const {
    const QList<int16_t> a = answers();
    if (a.isEmpty()) return 0;
    const int i = defaultButton() - 1;
    return i < a.size() ? a[i] : a[0];
}

// The letter after an ampersand becomes the button's shortcut key.
QString buttonText(int16_t answer) {
    switch (answer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("キャンセル");
    case vbAbort: return QStringLiteral("中止(&A)");
    case vbRetry: return QStringLiteral("再試行(&R)");
    case vbIgnore: return QStringLiteral("無視(&I)");
    case vbYes: return QStringLiteral("はい(&Y)");
    case vbNo: return QStringLiteral("いいえ(&N)");
    default: return QString();
    }
}

// Turns pairs of description and patterns into Qt's form: "Text|*.txt;*.csv|All|*.*" gives "Text
// (*.txt *.csv)" and "All (*)". A last description with no pattern part is dropped. Each full pair
// yields one entry, even with empty patterns, so that a filter index still counts the same pairs.
QStringList qtNameFilters(const QString& vbFilter) {
    QStringList out;
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            // Qt takes "*.*" literally and would hide files that have no dot in their name.
            patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        }
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        out << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

int titleBarWidth(const QString& title) {
    // Window managers draw titles in a bold face of their own, commonly
    // larger than the programs' 9 points, beside an icon and three buttons.
    QFont f = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    f.setBold(true);
    // A font sized in pixels reports -1 points, so it gets 11 as well.
    if (f.pointSizeF() < 11) f.setPointSizeF(11);
    constexpr int kIconAndButtons = 160;
    return QFontMetrics(f).horizontalAdvance(title) + kIconAndButtons;
}

std::unique_ptr<QMessageBox> buildMessageBox(const MsgBoxRequest& request) {
    auto box = std::make_unique<QMessageBox>(request.owner);
    box->setWindowTitle(request.title);
    box->setTextFormat(Qt::PlainText);  // texts such as "<登録>" are no markup
    QString text = request.prompt;
    // The pair has to go first: replacing a lone "\r" before it would turn each "\r\n" into two
    // line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box->setText(text);
    switch (request.icon()) {
    case vbCritical: box->setIcon(QMessageBox::Critical); break;
    case vbQuestion: box->setIcon(QMessageBox::Question); break;
    case vbExclamation: box->setIcon(QMessageBox::Warning); break;
    case vbInformation: box->setIcon(QMessageBox::Information); break;
    default: box->setIcon(QMessageBox::NoIcon); break;
    }
    // One role for every button keeps them in the order Windows shows them
    // on every desktop.
    const int16_t def = request.defaultAnswer();
    const int16_t esc = request.escapeAnswer();
    for (int16_t answer : request.answers()) {
        QPushButton* b = box->addButton(buttonText(answer), QMessageBox::ActionRole);
        // The property carries the answer from here to resultOf, as the role is the same for all
        // buttons.
        b->setProperty("vbAnswer", static_cast<int>(answer));
        if (answer == def) box->setDefaultButton(b);
        // With an escape answer of 0 no button matches, and as the shared role gives Qt nothing to
        // guess from, Escape then does not close the box.
        if (answer == esc) box->setEscapeButton(b);
    }
    // The box sizes itself to its layout: a strut across it keeps the title whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(request.title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

// Gives 0 when the box ended without a click, which no real answer uses.
int16_t resultOf(const QMessageBox& box) {
    const QAbstractButton* b = box.clickedButton();
    return b ? static_cast<int16_t>(b->property("vbAnswer").toInt()) : 0;
}

namespace {

// The windows themselves.
class RealDialogs final : public Dialogs {
public:
    int16_t msgBox(const MsgBoxRequest& request) override {
        if (detail::noRealWindows()) detail::refuseRealWindow("message box", request.prompt);
        auto box = buildMessageBox(request);
        // A key typed before the box is up is no answer: it acts after the box.
        const TypedAhead typedAhead(box.get());
        // The return value of exec is of no use with custom buttons; the answer is read from the
        // clicked button instead. If there is none, the escape answer stands in, which can itself
        // be 0.
        box->exec();
        const int16_t r = resultOf(*box);
        return r ? r : request.escapeAnswer();
    }

    // The path changes only on success. Taking the first entry needs no check, because fileDialog
    // returns true only with a list that is not empty.
    bool openFile(const FileRequest& r, QString& path) override {
        QStringList paths;
        if (!fileDialog(r, paths, Mode::Open)) return false;
        path = paths.first();
        return true;
    }
    bool saveFile(const FileRequest& r, QString& path) override {
        QStringList paths;
        if (!fileDialog(r, paths, Mode::Save)) return false;
        path = paths.first();
        return true;
    }
    bool openFiles(const FileRequest& r, QStringList& paths) override { return fileDialog(r, paths, Mode::OpenSeveral); }

    bool selectFolder(QWidget* owner, const QString& title, const QString& start, QString& folder) override {
        if (detail::noRealWindows()) detail::refuseRealWindow("folder dialog", title);
        const QString chosen = QFileDialog::getExistingDirectory(owner, title, start);
        if (chosen.isEmpty()) return false;
        folder = chosen;
        return true;
    }

    bool chooseColor(QWidget* owner, uint32_t& value) override {
        if (detail::noRealWindows()) detail::refuseRealWindow("colour dialog", QString());
        // A system colour opens the dialog at its present RGB value and comes back as plain RGB
        // once accepted; cancelling leaves the value as it was. A value that is no colour starts
        // at white.
        QColor initial = vbColor(value);
        const QColor c = QColorDialog::getColor(initial.isValid() ? initial : QColor(Qt::white), owner);
        if (!c.isValid()) return false;
        value = vbColorValue(c);
        return true;
    }

    // Blocks until the form is unloaded or hidden. The form is still used after the loop, so the
    // object must outlive its unloading.
    void showModal(Form& form) override {
        if (detail::noRealWindows())
            detail::refuseRealWindow("modal form", QString::fromLatin1(form.metaObject()->className()));
        if (!form.isLoaded()) return;
        // Set before show, because a change of modality has no effect on a window that is already
        // visible.
        form.setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        // Both ways of leaving are wired up before the form is shown, since its own code may run
        // during show.
        QObject::connect(&form, &Form::unloaded, &loop, &QEventLoop::quit);
        HideWatch watch(&loop);
        form.installEventFilter(&watch);
        form.show();
        form.raise();
        form.activateWindow();
        // If that code has already unloaded or hidden the form, the quit came before exec and is
        // lost. Entering the loop then would leave nothing to end it.
        if (form.isLoaded() && form.isVisible()) loop.exec(QEventLoop::DialogExec);
        form.removeEventFilter(&watch);
        form.setWindowModality(Qt::NonModal);
    }

private:
    // A modal form that is hidden (Me.Hide) also returns to its caller.
    class HideWatch : public QObject {
    public:
        explicit HideWatch(QEventLoop* loop) : loop_(loop) {}
        // Returning false passes the event on, so the form still handles its own hiding.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide) loop_->quit();
            return false;
        }
    private:
        QEventLoop* loop_;
    };

    enum class Mode { Open, OpenSeveral, Save };

    bool fileDialog(const FileRequest& r, QStringList& paths, Mode mode) {
        const bool save = mode == Mode::Save;
        if (detail::noRealWindows()) detail::refuseRealWindow(save ? "save dialog" : "open dialog", r.title);
        QString start = r.initDir, name = r.fileName;
        // Needed because a folder given as the file name would otherwise be preselected as if it
        // were a file.
        if (mode == Mode::OpenSeveral && !name.isEmpty() && QFileInfo(name).isDir()) {
            start = name;  // a folder: the choice starts in it
            name.clear();
        }
        QFileDialog dlg(r.owner, r.title, start);
        dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (mode == Mode::OpenSeveral) dlg.setFileMode(QFileDialog::ExistingFiles);
        else dlg.setFileMode(!save && r.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        const QStringList filters = qtNameFilters(r.filter);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            // The index counts from one; outside the list it is ignored and the dialog keeps its
            // own choice.
            if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
                dlg.selectNameFilter(filters[r.filterIndex - 1]);
        }
        if (!r.defaultExt.isEmpty()) dlg.setDefaultSuffix(r.defaultExt);
        if (save && !r.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (!name.isEmpty()) dlg.selectFile(name);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
        paths = dlg.selectedFiles();
        return true;
    }
};

RealDialogs g_real;
// Not owned: a service must outlive its use here, and setDialogs(nullptr) brings the real dialogs
// back.
Dialogs* g_current = nullptr;

// A modal window goes first, so that a new dialog belongs to the window that now takes input. Null
// when no window of the application is active.
QWidget* activeOwner() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

}  // namespace

Dialogs& dialogs() { return g_current ? *g_current : static_cast<Dialogs&>(g_real); }
void setDialogs(Dialogs* service) { g_current = service; }

namespace {

std::function<QString(const QString&)>& noticeAddendum() {
    // Created at first use, so it can be set during static initialisation elsewhere. While unset
    // it tests false, and MsgBox skips it.
    static std::function<QString(const QString&)> a;
    return a;
}

}  // namespace

void setNoticeAddendum(std::function<QString(const QString& prompt)> addendum) {
    noticeAddendum() = std::move(addendum);
}

// The low three bits of the style select the button set. Only a plain notice with a single OK asks
// for an addendum; a style of 36 masks to 4, a question, and keeps its prompt as given. The
// addendum function sees the caller's prompt and returns the text to put on a new line below it.
int16_t MsgBox(const QString& prompt, int32_t style, const QString& title) {
    MsgBoxRequest r;
    r.prompt = prompt;
    if ((style & 0x7) == vbOKOnly && noticeAddendum()) {
        const QString more = noticeAddendum()(prompt);
        if (!more.isEmpty()) r.prompt += QStringLiteral("\r\n") + more;
    }
    r.style = style;
    r.title = title.isEmpty() ? appTitle() : title;
    r.owner = activeOwner();
    // An unknown set is turned away before a service is called, as there would be no answer to
    // choose; the caller gets 0.
    if (r.answers().isEmpty()) {
        qWarning("MsgBox: unknown button set %d", static_cast<int>(r.buttonSet()));
        return 0;
    }
    const detail::FocusReturn back(r.owner);
    return dialogs().msgBox(r);
}

bool openFileDialog(const FileRequest& request, QString& path) {
    // A copy, because the owner may have to be filled in and the caller's request is const.
    FileRequest r = request;
    if (!r.owner) r.owner = activeOwner();
    const detail::FocusReturn back(r.owner);
    return dialogs().openFile(r, path);
}

bool openFilesDialog(const FileRequest& request, QStringList& paths) {
    FileRequest r = request;
    if (!r.owner) r.owner = activeOwner();
    const detail::FocusReturn back(r.owner);
    // The service fills a list of its own, so the caller's paths stay untouched if it fails or
    // returns nothing chosen.
    QStringList chosen;
    if (!dialogs().openFiles(r, chosen) || chosen.isEmpty()) return false;
    paths = chosen;
    return true;
}

bool saveFileDialog(const FileRequest& request, QString& path) {
    FileRequest r = request;
    if (!r.owner) r.owner = activeOwner();
    const detail::FocusReturn back(r.owner);
    return dialogs().saveFile(r, path);
}

bool folderDialog(QWidget* owner, const QString& title, const QString& startFolder, QString& folder) {
    if (!owner) owner = activeOwner();
    const detail::FocusReturn back(owner);
    return dialogs().selectFolder(owner, title, startFolder, folder);
}

// The parameter hides the function vbColorValue inside this body; the conversion is left to the
// service.
bool colorDialog(QWidget* owner, uint32_t& vbColorValue) {
    if (!owner) owner = activeOwner();
    const detail::FocusReturn back(owner);
    return dialogs().chooseColor(owner, vbColorValue);
}

}  // namespace plat::ui
