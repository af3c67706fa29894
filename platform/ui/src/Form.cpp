#include "platform/ui/Form.h"

#include "platform/process.h"

#include "internal.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QShortcutEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>

namespace plat::ui {

namespace {
QString g_appTitle;
QPointer<Form> g_lastActive;  // the form of this program that was active last

// The window style this program was started with, for its main window:
// taken once, and out of the environment, so that the programs it starts
// open as they themselves are asked.
int16_t takeStartStyle() {
    static bool taken = false;
    if (taken) return kStyleNormal;
    taken = true;
    const QByteArray value = qgetenv(kWindowStyleVariable);
    qunsetenv(kWindowStyleVariable);
    bool ok = false;
    const int style = value.trimmed().toInt(&ok);
    return ok && isWindowStyle(int16_t(style)) ? int16_t(style) : kStyleNormal;
}
}  // namespace

void setAppTitle(const QString& title) { g_appTitle = title; }
QString appTitle() { return g_appTitle.isEmpty() ? QCoreApplication::applicationName() : g_appTitle; }

void initApplication(const QString& title, const QString& please) {
    setAppTitle(title);
    setPleaseForm(please);
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    static QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QApplication::setFont(vbFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // What the program left for its end is done while its windows can still
    // show a wait, not after the application is gone: as its event loop
    // ends, whether its last window closed or it was told to quit.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { plat::process::runProgramEnd(); });
}

Form::Form(QWidget* owner) : QMainWindow(owner) {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    connect(qApp, &QApplication::focusChanged, this, &Form::onFocusChanged);
}

Form::~Form() {
    // Children lose focus while QWidget tears them down, after this class is gone.
    disconnect(qApp, &QApplication::focusChanged, this, &Form::onFocusChanged);
}

void Form::setClientSizeTwips(int width, int height) {
    clientSize_ = QSize(twipsToPx(width), twipsToPx(height));
    applyWindowShape();
}

void Form::setBorderStyle(Border border) {
    border_ = border;
    Qt::WindowFlags flags;
    switch (border) {
    case Border::Sizable:
        flags = Qt::Window;
        break;
    case Border::FixedSingle:
        flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        break;
    case Border::FixedDialog:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowCloseButtonHint;
        break;
    }
    setWindowFlags(flags);
    applyWindowShape();
}

void Form::applyWindowShape() {
    if (clientSize_.isEmpty()) return;
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    if (border_ == Border::Sizable) {
        client_->setMinimumSize(0, 0);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(clientSize_.width(), clientSize_.height() + menuHeight);
        if (layout()) layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    } else if (maximizedFree_) {
        // The form keeps its size at the top left of the maximised window.
        client_->setFixedSize(clientSize_);
        if (layout()) layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMinimumSize(clientSize_.width(), clientSize_.height() + menuHeight);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        client_->setFixedSize(clientSize_);
        if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
        setFixedSize(clientSize_.width(), clientSize_.height() + menuHeight);
    }
}

void Form::setFormFont(const QString& windowsName, double points, bool bold) {
    setFont(vbFont(windowsName, points, bold));
}

void Form::setDefaultButton(CommandButton* button) { defaultButton_ = button; }
void Form::setCancelButton(CommandButton* button) { cancelButton_ = button; }

bool Form::Load() {
    if (loaded_) return true;
    loaded_ = true;
    Form_Load();
    return loaded_;
}

void Form::moveToStartPosition() {
    if (shaped_) return;
    shaped_ = true;
    QRect area;
    if (startUp_ == StartUp::CenterOwner && parentWidget()) {
        area = parentWidget()->window()->frameGeometry();
    } else if (startUp_ != StartUp::Default) {
        if (QScreen* s = screen()) area = s->availableGeometry();
    }
    if (area.isValid()) {
        const QSize size = frameGeometry().size().expandedTo(this->size());
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

void Form::Show() {
    if (!Load()) return;
    applyWindowShape();
    moveToStartPosition();
    showInStyle(parentWidget() ? kStyleNormal : takeStartStyle());
}

void Form::showInStyle(int16_t style) {
    const bool focus = style != kStyleNormalNoFocus && style != kStyleMinimizedNoFocus;
    if (!focus) setAttribute(Qt::WA_ShowWithoutActivating, true);
    switch (style) {
    case kStyleHidden:
        break;
    case kStyleMinimized:
    case kStyleMinimizedNoFocus:
        // A minimised window holds no keyboard under X: both are the same.
        showMinimized();
        break;
    case kStyleMaximized:
        if (border_ != Border::Sizable) {
            maximizedFree_ = true;
            applyWindowShape();
        }
        showMaximized();
        break;
    default:
        show();
        break;
    }
    if (!focus) setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (focus && style != kStyleHidden && style != kStyleMinimized) {
        raise();
        activateWindow();
    }
}

void Form::ShowModal() {
    const detail::FocusReturn back(parentWidget(), this);
    if (!Load()) return;
    applyWindowShape();
    moveToStartPosition();
    dialogs().showModal(*this);
}

bool Form::Unload() {
    if (!loaded_) return true;
    unloadMode_ = vbFormCode;
    const bool done = isVisible() ? close() : runUnload(vbFormCode);
    unloadMode_ = vbFormControlMenu;
    return done;
}

bool Form::runUnload(int16_t mode) {
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (cancel) return false;
    Form_Unload(cancel);
    if (cancel) return false;
    loaded_ = false;
    focusOwner_ = nullptr;
    reported_ = nullptr;
    emit unloaded();
    return true;
}

void Form::closeEvent(QCloseEvent* event) {
    if (!loaded_ || runUnload(unloadMode_)) event->accept();
    else event->ignore();
}

Control* Form::activeControl() const { return reported_ ? dynamic_cast<Control*>(reported_.data()) : nullptr; }

Control* Form::controlBeforeCommand() const {
    // A button whose command disabled it keeps the place it was pressed from.
    if (pressed_ && pressed_ == reported_ && beforePress_) return dynamic_cast<Control*>(beforePress_.data());
    return activeControl();
}

void Form::restoreFocusBeforeCommand() {
    if (Control* c = controlBeforeCommand()) c->asWidget()->setFocus();
}

StatusBar* Form::statusBarControl() const { return statusBar_; }

void Form::onFocusChanged(QWidget*, QWidget* now) {
    Control* c = detail::controlOf(now);
    if (!c || c->form() != this) return;  // another window, or not a control
    QWidget* w = c->asWidget();
    if (w == focusOwner_) return;  // back from another window: no events
    focusOwner_ = w;
    auto* button = qobject_cast<CommandButton*>(w);
    if (button && button->focusCameByPress()) {
        beforePress_ = reported_;
        pressed_ = w;
    } else {
        beforePress_ = nullptr;
        pressed_ = nullptr;
    }
    // LostFocus of the old control first. A handler that moves the focus
    // again is followed: the control it left never got GotFocus and gets
    // no LostFocus.
    if (reported_ && reported_ != w) {
        Control* old = dynamic_cast<Control*>(reported_.data());
        reported_ = nullptr;
        if (old) old->raiseLostFocus();
    }
    if (focusOwner_ == w && reported_ != w) {
        reported_ = w;
        if (statusBar_) statusBar_->setSimpleText(w->toolTip());
        c->raiseGotFocus();
    }
}

QWidget* Form::accessKeyTarget(int key) const {
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QWidget* w = client_->nextInFocusChain(); w && w != client_; w = w->nextInFocusChain()) {
        if (!client_->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(client_)) continue;
        if (!dynamic_cast<Control*>(w)) continue;
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) caption = g->title();
        if (!caption.isEmpty() && QKeySequence::mnemonic(caption) == wanted) return w;
    }
    return nullptr;
}

void Form::runAccessKey(int key) {
    if (QWidget* w = accessKeyTarget(key)) {
        QShortcutEvent e(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key))), 0);
        QCoreApplication::sendEvent(w, &e);
    }
}

// Keys that reach the form itself: no control has the focus, or a plain Qt
// widget left the key alone.
void Form::keyPressEvent(QKeyEvent* event) {
    if (detail::isRouted(event)) {
        event->ignore();
        return;
    }
    int16_t code = vkFromQtKey(event->key(), event->modifiers());
    if (code != 0) Form_KeyDown(code, shiftState(event->modifiers()));
    const QString text = event->text();
    if (text.size() == 1 && !(event->modifiers() & Qt::AltModifier)) {
        int16_t ascii = keyAsciiFromChar(text[0].unicode());
        Form_KeyPress(ascii);
    }
    event->accept();
}

void Form::keyReleaseEvent(QKeyEvent* event) {
    if (detail::isRouted(event) || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    int16_t code = vkFromQtKey(event->key(), event->modifiers());
    if (code != 0) Form_KeyUp(code, shiftState(event->modifiers()));
    event->accept();
}

bool Form::event(QEvent* event) {
    // A fixed-size form maximised at its start is fixed again once restored.
    if (event->type() == QEvent::WindowStateChange && maximizedFree_ && !(windowState() & Qt::WindowMaximized)) {
        maximizedFree_ = false;
        applyWindowShape();
    }
    // Activate comes when the user turns to this form from another form of
    // the program (or first shows it), not when coming back from elsewhere.
    if (event->type() == QEvent::WindowActivate && loaded_ && g_lastActive != this) {
        g_lastActive = this;
        Form_Activate();
    }
    return QMainWindow::event(event);
}

}  // namespace plat::ui
