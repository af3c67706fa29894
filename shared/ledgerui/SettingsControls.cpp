/*
 * Gives list rows a number and a tick, reorders rows by that number, and runs the register and
 * back commands of the settings dialogs. Number and tick live in the QListWidgetItem itself, and
 * moves and sorts go through Entry copies that are read out and written back. In the frame part a
 * key becomes an action, the action a command index, and the index either an unload or the
 * question, write and report of registering.
 */
#include "ledgerui/SettingsControls.h"

#include "ledgerui/LedgerCommon.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace ledgerui {

using namespace plat::ui;

// --- List entries -------------------------------------------------------------

namespace {

constexpr int kDataRole = Qt::UserRole;

// The Shell sort of the settings lists: ascending by key, a gap halved from
// n / 2, passes that stop at the last swap. Rows move whole.
template <typename T, typename Key>
void shellSortBy(QList<T>& rows, Key key) {
    const qsizetype n = rows.size();
    // Five rows give the gaps 2 and 1; with none or one row the first gap is 0 and nothing runs.
    for (qsizetype gap = n / 2; gap > 0; gap /= 2) {
        qsizetype limit = n - gap;
        for (;;) {
            qsizetype lastSwap = 0;
            for (qsizetype i = 1; i <= limit; ++i) {
                // The comparison is strict, so equal keys are never swapped and a list with
                // repeated numbers still reaches a pass without a swap.
                if (key(rows[i - 1 + gap]) < key(rows[i - 1])) {
                    rows.swapItemsAt(i - 1, i - 1 + gap);
                    lastSwap = i + 1;
                }
            }
            if (lastSwap == 0) break;
            // Pairs beyond the last swap are in order, so the next pass can be shorter: gap 3 and
            // a last swap at i = 7 give lastSwap 8 and limit 5.
            limit = lastSwap - gap;
        }
    }
}

// A list row's default flags already allow a tick, and setting a check
// state draws a box: only a row given one when it was added has a box.
bool hasCheckBox(const QListWidgetItem* item) {
    return item && (item->flags() & Qt::ItemIsUserCheckable) && item->data(Qt::CheckStateRole).isValid();
}

}  // namespace

void addEntry(ListBox* list, const QString& text, int data, bool checkable, bool ticked) {
    auto* item = new QListWidgetItem(text);
    item->setData(kDataRole, data);
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    list->addItem(item);
}

int entryData(const ListBox* list, int row) {
    const QListWidgetItem* item = list->item(row);
    // A row that does not exist reads as 0, just like an entry whose number is 0.
    return item ? item->data(kDataRole).toInt() : 0;
}

bool entryTicked(const ListBox* list, int row) {
    const QListWidgetItem* item = list->item(row);
    return hasCheckBox(item) && item->checkState() == Qt::Checked;
}

void setEntryTicked(ListBox* list, int row, bool ticked) {
    QListWidgetItem* item = list->item(row);
    if (hasCheckBox(item)) item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

Entry entryAt(const ListBox* list, int row) { return {list->list(row), entryData(list, row), entryTicked(list, row)}; }

Entry takeEntry(ListBox* list, int row) {
    const Entry e = entryAt(list, row);
    const QSignalBlocker quiet(list);
    // takeItem hands the item's ownership to the caller, so it is deleted here, after its content
    // was copied.
    delete list->takeItem(row);
    return e;
}

void putEntry(ListBox* list, int row, const Entry& e) {
    QListWidgetItem* item = list->item(row);
    if (!item) return;
    item->setText(e.text);
    item->setData(kDataRole, e.data);
    if (hasCheckBox(item)) item->setCheckState(e.ticked ? Qt::Checked : Qt::Unchecked);
}

void swapEntries(ListBox* list, int row, int other) {
    // Both entries are read before either is written, because the first putEntry overwrites row.
    // Both rows must exist: a missing one reads as number 0 without a tick and would replace the
    // other's content.
    const Entry a = entryAt(list, row);
    const Entry b = entryAt(list, other);
    putEntry(list, row, b);
    putEntry(list, other, a);
    list->setListIndex(other);
}

void sortEntries(ListBox* list) {
    QList<Entry> rows;
    for (int i = 0; i < list->listCount(); ++i) rows << entryAt(list, i);
    shellSortBy(rows, [](const Entry& e) { return e.data; });
    // Only the content moves between rows, so a selected position may show a different entry after
    // the sort.
    for (int i = 0; i < rows.size(); ++i) putEntry(list, i, rows[i]);
}

void moveEntrySorted(ListBox* from, int row, ListBox* to, bool checkable) {
    const Entry e = takeEntry(from, row);
    addEntry(to, e.text, e.data, checkable, false);
    sortEntries(to);
    // The sort may have put the entry anywhere, so it is found again by its number; if several
    // entries share the number, the last of them ends up selected.
    for (int i = 0; i < to->listCount(); ++i)
        if (entryData(to, i) == e.data) to->setListIndex(i);
}

int rowAfterRemoval(const ListBox* list, int row) {
    if (list->listCount() == 0) return -1;
    // With four rows, taking out row 3 leaves three and gives 2, while taking out row 1 gives 1
    // again.
    return row < list->listCount() ? row : list->listCount() - 1;
}

// --- Frame ------------------------------------------------------------------

int frameActionOf(int16_t KeyCode) { return ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 4, 5, 6, 7, 9}); }

bool runRegisterCommand(bool questionFirst, const std::function<bool()>& write) {
    const QString ask = QStringLiteral("登録します。");
    const QString sure = QStringLiteral("よろしいですか？");
    const QString prompt = questionFirst ? sure + "\r\n" + ask : ask + "\r\n" + sure;
    if (MsgBox(prompt, vbYesNo + vbQuestion) != vbYes) return false;
    // The result is false both for a declined question and for a failed write; only the failure
    // shows a message.
    if (!write()) {
        MsgBox(QStringLiteral("登録に失敗しました。"), vbCritical);
        return false;
    }
    MsgBox(QStringLiteral("登録しました。"), vbInformation);
    return true;
}

void setFrameCaptions(const ControlArray<CommandButton>& commands) {
    commands[0]->setText(QStringLiteral("登録[") + actionKeyLabel(4) + "]");
    commands[1]->setText(QStringLiteral("戻る[") + actionKeyLabel(9) + "]");
}

void clickFrameCommand(Form* dialog, int index, bool questionFirst, const std::function<bool()>& write) {
    if (index == 1) {
        dialog->Unload();
        return;
    }
    // The guard hears of a registration only after a successful write, not after a No or a
    // failure.
    if (runRegisterCommand(questionFirst, write)) UnsavedGuard::registered(dialog);
}

void pressFrameKey(int16_t KeyCode, const std::function<void(int)>& commandClick) {
    // The first matching action wins, so if actions 2 and 4 shared a key, 2 would come back and
    // nothing would be registered.
    switch (frameActionOf(KeyCode)) {
    case 4: commandClick(0); break;
    case 9: commandClick(1); break;
    default: break;
    }
}

}  // namespace ledgerui
