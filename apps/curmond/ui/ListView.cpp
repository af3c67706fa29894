/*
 * Turns a QTreeWidget into a flat table whose rows are reached by index, with one row selected at
 * a time. Qt's double click is passed on as DblClick, beside the control events that the header's
 * raise methods emit.
 */
#include "curmond/ui/ListView.h"

#include <QHeaderView>

namespace curmond {

using namespace plat::ui;

ListView::ListView(QWidget* parent, const Twips& geometry, const QStringList& headers,
                   const QList<int>& columnWidthsTwips)
    : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(int(headers.size()));
    setHeaderLabels(headers);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    // The last column stretches to fill the view, so its width here gives way to the room left
    // over.
    for (int c = 0; c < columnWidthsTwips.size(); ++c) setColumnWidth(c, twipsToPx(columnWidthsTwips[c]));
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
    routeEventsOf(this);
    place(this, geometry);
}

int ListView::addItem(const QStringList& columns) {
    auto* item = new QTreeWidgetItem(this, columns);
    // The constructor above has already appended the item to this tree, which owns it from then
    // on.
    return indexOfTopLevelItem(item);
}

QString ListView::itemText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    // topLevelItem gives null for a row out of range, which reads as empty text here and is
    // ignored by setItemText and selectIndex.
    return item ? item->text(column) : QString();
}

void ListView::setItemText(int row, int column, const QString& text) {
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, text);
}

int ListView::selectedIndex() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void ListView::selectIndex(int row) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
    }
}

}  // namespace curmond
