// The controls of the forms, with the events the screen logic was written
// against. Each control raises its events as Qt signals named as the events
// are (Click, Change, GotFocus, LostFocus, KeyDown, KeyPress, KeyUp, ...);
// a form connects them to its event procedures. KeyCode and KeyAscii are
// passed by reference: a handler that sets them to 0 swallows the key, and
// one that changes KeyAscii changes the character typed.
//
// Order of a key press in a control: the Default/Cancel button of the form
// (Enter, Esc) first; then KeyDown of the form (KeyPreview) and of the
// control; then, when the key makes a character, KeyPress of the form
// (KeyPreview) and of the control; then the control acts on what is left.
// A KeyCode of 0 stops the key's own action (Delete, arrows), not its
// character; KeyAscii 0 stops the character (Backspace, Enter are
// characters). Characters from the input method arrive as KeyPress too.
// Ctrl+A in a text box selects its whole text, and the clipboard keys
// (Ctrl+V, Ctrl+C, Ctrl+X, Shift+Insert, Ctrl+Insert, Shift+Delete) act on
// it, whatever its KeyPress takes: they raise KeyDown only, for a paste is
// no typed character; what is pasted goes whole to the box's declaration.
// An Alt key that is no access key of the form makes no character, so it
// never passes a KeyPress filter into a box.
#pragma once

#include "platform/ui/convert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QTabBar;
class QPlainTextEdit;

namespace plat::ui {

class Form;
namespace detail { class KeyRouter; }

// What every control gives the form and the key router. The raise... calls
// emit the control's own signals.
class Control {
public:
    virtual ~Control() = default;
    virtual QWidget* asWidget() = 0;
    // The form the control sits on (nullptr before it is placed on one).
    Form* form();

    virtual void raiseGotFocus() {}
    virtual void raiseLostFocus() {}
    virtual void raiseKeyDown(int16_t& KeyCode, int16_t Shift) { (void)KeyCode; (void)Shift; }
    virtual void raiseKeyPress(int16_t& KeyAscii) { (void)KeyAscii; }
    virtual void raiseKeyUp(int16_t& KeyCode, int16_t Shift) { (void)KeyCode; (void)Shift; }
    virtual void raiseFileDrop(const QStringList& files) { (void)files; }
    // Whether the control takes dropped files (OLEDropMode manual).
    virtual bool takesFileDrops() const { return false; }

protected:
    // Routes the key, input-method and drop events of target (the control
    // itself, or the field inside it) through the events above.
    void routeEventsOf(QWidget* target);
};

// A control that raises the focus and key events as its own signals
// GotFocus, LostFocus, KeyDown, KeyPress and KeyUp, which Self declares
// (moc wants each control's signals in its own class).
template <class Self>
class KeyedControl : public Control {
public:
    QWidget* asWidget() override { return self(); }
    void raiseGotFocus() override { emit self()->GotFocus(); }
    void raiseLostFocus() override { emit self()->LostFocus(); }
    void raiseKeyDown(int16_t& k, int16_t s) override { emit self()->KeyDown(k, s); }
    void raiseKeyPress(int16_t& a) override { emit self()->KeyPress(a); }
    void raiseKeyUp(int16_t& k, int16_t s) override { emit self()->KeyUp(k, s); }

private:
    Self* self() { return static_cast<Self*>(this); }
};

// What a number box takes: the name its messages give the field, its
// lowest and highest values, the decimals it keeps, and whether thousands
// separators may be typed (the range is then shown with them too).
struct NumberRange {
    // Decimals of a field that rounds what is typed to its own (whole yen).
    static constexpr int kRounded = -1;

    QString field;
    double lowest = 0;
    double highest = 0;
    int decimals = 0;  // 0: whole numbers only
    bool grouped = false;
    // What a refusal says; empty: "<field>は<lowest>～<highest>の整数で入力して
    // 下さい。" ("数" where decimals are kept, with how many; ください in a
    // program whose messages say so, setPleaseForm).
    QString message;

    // Characters of the widest value of the range, as it may be typed.
    int width() const;
    // The widest value of the range as typed: the wider of its ends.
    QString widest() const;
    // Empty when the text may stand as typed: no wider than width()
    // (separators not counted unless grouped), a sign, digits, and a point
    // where the field keeps decimals (how it rounds more of them is the
    // window's); a value past the highest, or below the lowest where that
    // is below 0 (more digits only take it further out), is refused. A
    // value below a lowest above 0 may be the start of one in the range:
    // the window judges it as the field is left. A full-width digit is
    // refused with halfWidthMessage(); anything else with the range's
    // message.
    QString refusal(const QString& text) const;
    QString refusalMessage() const;
    QString halfWidthMessage() const;
};

// How the program's messages ask, "下さい" (unless set) or "ください": the
// refusal a range words of itself asks the same. Set by initApplication.
void setPleaseForm(const QString& please);
QString pleaseForm();

// What a box that takes no number holds: a date, a code or a text, the name
// its messages give the field, and its most: characters of a date (its
// digits and the separators "/", "-" and "."), bytes in code page 932 of a
// code or a text.
struct TextLimit {
    enum Kind { Date, Code, Text };
    // The most of a path (a file or folder name with its folders), as the
    // system the files came from holds one.
    static constexpr int kPathBytes = 260;
    Kind kind = Text;
    QString field;
    int most = 0;
    // What a refusal says; empty: the kind's own (refusalMessage).
    QString message;

    // Empty when the text fits; else the message (a full-width digit in a
    // date: halfWidthMessage()).
    QString refusal(const QString& text) const;
    QString refusalMessage() const;
    QString halfWidthMessage() const;
    // The widest text of the most the box holds, as the walk measures it.
    QString widest() const;
};

// The message of a number or date box that is given a full-width digit (asking
// as pleaseForm does).
QString halfWidthDigitsMessage(const QString& field);
// True for a full-width digit, sign, point, comma or slash (U+FF0B to U+FF19).
bool isFullWidthDigitOrSign(QChar c);

// A text box: one line (QLineEdit) or several (MultiLine, QPlainTextEdit).
// Change is raised on every real change of the text, by the user or by code.
// Every box the user types into is declared by its window: a number
// (NumberRange) or a date, a code or a text (TextLimit). The declaration
// decides what the box holds: an edit by the user (a key, a paste, the
// input method) that its declaration refuses is refused whole with its
// message, and the text stands as before, without a Change; nothing typed
// is ever cut or dropped by the box's width. A full-width digit typed into
// a number or date box is refused by name before any KeyPress filter could
// drop it. The box's own length (setMaxLength) gives way to a declaration.
// A one-line box narrower than its text scrolls, and shows the whole text
// as its tip where the mouse rests on it.
class TextBox : public QWidget, public KeyedControl<TextBox> {
    Q_OBJECT
public:
    enum Lines { SingleLine, MultiLine };
    explicit TextBox(QWidget* parent, const Twips& geometry = {}, Lines lines = SingleLine);

    QString text() const;
    void setText(const QString& text);
    // Caret and selection, in characters (VB SelStart, SelLength, SelText).
    int selStart() const;
    void setSelStart(int start);  // also clears the selection, as VB does
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    void selectAll();

    void setMaxLength(int characters);  // 0: no limit (one-line boxes); a number box keeps its range's
    void setNumberRange(const NumberRange& range);
    // The box's range, or nullptr for a box that is no number box.
    const NumberRange* numberRange() const { return range_ ? &*range_ : nullptr; }
    void setTextLimit(const TextLimit& limit);
    // The box's limit, or nullptr for a box that declares none.
    const TextLimit* textLimit() const { return limit_ ? &*limit_ : nullptr; }
    // Whether the box says what it takes (a number, a date, a code or a text).
    bool isDeclared() const { return range_ || limit_; }
    // The declaration's refusal of a text, empty when it may stand.
    QString refusal(const QString& text) const;
    // Whether a one-line box shows its whole text (true for several lines).
    bool showsWholeText() const;
    void setLocked(bool locked);        // read-only, still takes the focus
    bool isLocked() const;
    void setAlignment(int16_t vbAlignment);  // vbLeftJustify, vbRightJustify, vbCenter
    void setPasswordChar(const QString& ch);
    // IME mode: 0 no control, 1 on, 2 off, 3 disabled. Off and disabled ask
    // the input method for plain Latin input; disabled also turns it off.
    void setIMEMode(int16_t mode);
    // OLEDropMode manual: dropped files raise OLEDragDrop with their paths.
    void setOLEDropMode(bool manual);

    // The field inside (the widget that has the focus and gets the keys).
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* plainTextEdit() const { return plain_; }

    void raiseFileDrop(const QStringList& files) override { emit OLEDragDrop(files); }
    bool takesFileDrops() const override { return dropManual_; }

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);
    void DblClick();
    void OLEDragDrop(const QStringList& files);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class detail::KeyRouter;
    void onTextChanged(bool edited);
    // putBack: the text refused is in the field already and is taken out.
    bool refuseEdit(const QString& now, bool putBack = true);
    // Characters typed or committed by the input method that the
    // declaration refuses (a full-width digit in a number or date box, a
    // digit, point, sign or separator past a number's range, anything past
    // a limit): refused with its message before any KeyPress sees them.
    bool refusesTyping(const QString& chars);
    // The line box's length as its declaration leaves it.
    void keepLength();
    QLineEdit* line_ = nullptr;
    std::optional<NumberRange> range_;
    std::optional<TextLimit> limit_;
    int maxLength_ = 0;
    QPlainTextEdit* plain_ = nullptr;
    QString last_;
    bool dropManual_ = false;
};

// A label. Its caption's "&" marks the access key: Alt with the letter
// moves the focus to the buddy, or, without one, to the next control in the
// tab order after the label. Word-wrapped and top-aligned as VB labels are.
class Label : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Label(QWidget* parent, const QString& caption = {}, const Twips& geometry = {});
    void setCaption(const QString& caption);  // keeps AutoSize
    QString caption() const { return text(); }
    // The label grows or shrinks to its caption on one line (VB AutoSize).
    void setAutoSize(bool on);
    void setAlignment(int16_t vbAlignment);
    void setBuddy(QWidget* buddy);

    QWidget* asWidget() override { return this; }

signals:
    void Click();
    void DblClick();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QPointer<QWidget> buddy_;
    bool autoSize_ = false;
    bool pressed_ = false;
};

// A command button. Click is raised by the mouse, Space, Enter on the
// button, its access key, click() in code, and as the form's Default or
// Cancel button. While a long run is going (LongRun) Click is not raised,
// unless the button is the one that works meanwhile (the cancel button).
class CommandButton : public QPushButton, public KeyedControl<CommandButton> {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent, const QString& caption = {}, const Twips& geometry = {});
    void setWorksWhileBusy(bool on) { worksWhileBusy_ = on; }
    // The focus came with a press of the button (a click, its access key),
    // whose command follows; not by Tab or from code.
    bool focusCameByPress() const { return focusByPress_; }

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool worksWhileBusy_ = false;
    bool focusByPress_ = false;
};

// An option button. Buttons with the same parent (form or frame) form one
// group. Click is raised when it becomes the chosen one, by the user or by
// setValue(true) in code.
class OptionButton : public QRadioButton, public KeyedControl<OptionButton> {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent, const QString& caption = {}, const Twips& geometry = {});
    bool value() const { return isChecked(); }
    void setValue(bool on) { setChecked(on); }

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);

protected:
    bool event(QEvent* e) override;
};

// A check box with the values vbUnchecked, vbChecked and vbGrayed. Click is
// raised on every change of the value, by the user or by setValue in code.
class CheckBox : public QCheckBox, public KeyedControl<CheckBox> {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent, const QString& caption = {}, const Twips& geometry = {});
    int16_t value() const;
    void setValue(int16_t vbValue);  // a value other than 0, 1, 2 changes nothing

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);

protected:
    bool event(QEvent* e) override;
};

// A combo box: DropdownCombo (an editable field with a list) or
// DropdownList (a choice from the list only). Click is raised when the
// chosen entry changes, by the user or by setListIndex in code, but not by
// filling or clearing the list (adding the first entry chooses nothing, as
// AddItem does). Change is raised when the user edits the field's text.
class ComboBox : public QComboBox, public KeyedControl<ComboBox> {
    Q_OBJECT
public:
    enum Style { DropdownCombo = 0, DropdownList = 2 };
    explicit ComboBox(QWidget* parent, const Twips& geometry = {}, Style style = DropdownList);

    int listIndex() const { return currentIndex(); }  // -1: none
    void setListIndex(int index) { setCurrentIndex(index); }
    // The text of the field; setting it (DropdownCombo) raises Change on a
    // real change. In a DropdownList it chooses the entry with that text.
    QString text() const { return currentText(); }
    void setText(const QString& text);
    int listCount() const { return count(); }
    QString list(int index) const { return itemText(index); }

signals:
    void Click();
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);

private:
    bool filling_ = false;
    int indexBeforeFill_ = -1;
    QString textBeforeFill_;
    QString lastEdit_;
};

// A list box. Click is raised when the chosen entry changes, by the user or
// by setListIndex in code; DblClick on a double click of an entry.
class ListBox : public QListWidget, public KeyedControl<ListBox> {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent, const Twips& geometry = {});
    ~ListBox() override;

    int listIndex() const { return currentRow(); }
    void setListIndex(int index);
    // Empties the list without a Click (hides QListWidget::clear).
    void clear();
    int listCount() const { return count(); }
    QString list(int index) const;
    // Tab stops of the entries' texts, in dialog units (a quarter of the
    // font's average character width), as the list box of Windows takes them.
    void setTabStops(const QList<int>& dialogUnits);
    QList<int> tabStopsPx() const { return tabStopsPx_; }

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);

private:
    QList<int> tabStopsPx_;
    QList<QMetaObject::Connection> modelLinks_;
    bool filling_ = false;
};

// A report-style list view: columns with headers, whole rows selected, one
// at a time. DblClick on a double click of a row.
class ListView : public QTreeWidget, public KeyedControl<ListView> {
    Q_OBJECT
public:
    ListView(QWidget* parent, const Twips& geometry, const QStringList& headers, const QList<int>& columnWidthsTwips);

    // Adds a row; returns its index (from 0).
    int addItem(const QStringList& columns);
    QString itemText(int row, int column) const;
    void setItemText(int row, int column, const QString& text);
    int selectedIndex() const;  // -1: none
    void selectIndex(int row);

signals:
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);
};

// A tab strip: tabs along the top of a panel; the form places the controls
// of the selected tab over the panel. Click is raised when another tab is
// chosen, by the user or by setSelectedIndex in code.
class TabStrip : public QWidget, public KeyedControl<TabStrip> {
    Q_OBJECT
public:
    TabStrip(QWidget* parent, const QStringList& tabs, const Twips& geometry);
    int selectedIndex() const;
    void setSelectedIndex(int index);
    QTabBar* bar() const { return bar_; }
    // The panel below the tabs, in pixels of the parent.
    QRect panelRect() const;

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QTabBar* bar_ = nullptr;
};

// A frame around a group of controls; controls made with the frame as
// parent are placed in twips from its top-left corner. Its access key moves
// the focus to the first control inside.
class Frame : public QGroupBox, public Control {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent, const QString& caption = {}, const Twips& geometry = {});
    QWidget* asWidget() override { return this; }

protected:
    bool event(QEvent* e) override;
};

// A progress bar (Min, Max, Value), without a percentage text.
class ProgressBar : public QProgressBar, public Control {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent, const Twips& geometry = {});
    QWidget* asWidget() override { return this; }
};

// A status bar with one simple text, along the bottom of the form. The form
// puts the tip of the control that gets the focus into it (empty when that
// control has none).
class StatusBar : public QStatusBar, public Control {
    Q_OBJECT
public:
    // height: in twips; 0 takes the bar's natural height.
    explicit StatusBar(QWidget* parent, int heightTwips = 0);
    void setSimpleText(const QString& text);
    QString simpleText() const { return text_; }
    QWidget* asWidget() override { return this; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void dock();
    QString text_;
    QLabel* label_ = nullptr;
    int height_ = 0;
};

// A straight line from (x1, y1) to (x2, y2) in twips, one pixel wide.
class Line : public QWidget, public Control {
    Q_OBJECT
public:
    // The colour defaults to the system's button shadow (&H80000010).
    Line(QWidget* parent, int x1, int y1, int x2, int y2, uint32_t vbBorderColor = 0x80000010);
    void setBorderColor(uint32_t vbColor);
    QWidget* asWidget() override { return this; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPoint from_, to_;
    QColor colour_;
};

// A control array: Text1(3) of the screen is Text1[3] here. Indexes are
// given in the order the controls are added. on() connects a signal of every
// element, also of those added later, to an event procedure that takes the
// index first:
//     Text1.on(&TextBox::KeyDown, this, &SFrm_Main::Text1_KeyDown);
//     void Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
template <class T>
class ControlArray {
public:
    T* add(T* control) {
        const int index = static_cast<int>(items_.size());
        items_.push_back(control);
        for (const auto& wire : wiring_) wire(control, index);
        return control;
    }
    T* operator[](int index) const {
        return index >= 0 && index < count() ? items_[static_cast<size_t>(index)] : nullptr;
    }
    int count() const { return static_cast<int>(items_.size()); }
    // Index of a control of the array, -1 when it is none of them.
    int indexOf(const QObject* control) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == control) return static_cast<int>(i);
        return -1;
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    template <class... A, class R, class... H>
    void on(void (T::*signal)(A...), R* receiver, void (R::*handler)(int, H...)) {
        auto wire = [signal, receiver, handler](T* control, int index) {
            QObject::connect(control, signal, receiver, [receiver, handler, index](A... args) {
                (receiver->*handler)(index, std::forward<A>(args)...);
            });
        };
        for (int i = 0; i < count(); ++i) wire(items_[static_cast<size_t>(i)], i);
        wiring_.push_back(wire);
    }

private:
    std::vector<T*> items_;
    std::vector<std::function<void(T*, int)>> wiring_;
};

}  // namespace plat::ui
