// A report-style list view (columns with headers, whole rows selected), with
// the events the group list uses. Kept here until the window layer has one.
#pragma once

#include "platform/ui/controls.h"

#include <QTreeWidget>

namespace curmond {

class ListView : public QTreeWidget, public plat::ui::Control {
    Q_OBJECT
public:
    // parent: the form's client area or a frame.
    ListView(QWidget* parent, const plat::ui::Twips& geometry, const QStringList& headers,
             const QList<int>& columnWidthsTwips);

    // Adds a row; returns its index (from 0).
    int addItem(const QStringList& columns);
    QString itemText(int row, int column) const;
    void setItemText(int row, int column, const QString& text);
    int selectedIndex() const;  // -1: none
    void selectIndex(int row);

    QWidget* asWidget() override { return this; }
    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }
    void raiseKeyDown(int16_t& k, int16_t s) override { emit KeyDown(k, s); }
    void raiseKeyPress(int16_t& a) override { emit KeyPress(a); }
    void raiseKeyUp(int16_t& k, int16_t s) override { emit KeyUp(k, s); }

signals:
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);
};

}  // namespace curmond
