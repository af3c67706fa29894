// The two settings dialogs of the exports over the per-computer settings
// file: the output settings (record 8, byte 0) and the item selection (both
// patterns of a table): what they show, what register and back store, the
// moves of the item lists and their keys, stored codes the table has no
// item for, a write refused because another program holds the record, what
// another program stored meanwhile surviving register, and the layout of
// both.
#include "datastore/FKey.h"
#include "export_fixture.h"
#include "exports/common/ui/SFrm_Option_Item.h"
#include "exports/common/ui/SFrm_Option_xlsOut.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/RecordIO.h"
#include "platform/ui/testing/Layout.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/TypedWork.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

using namespace exporttest;
using namespace exports;
using namespace plat::ui;

const QString kNotRegistered = u"設定の変更が登録されていません。\r\n登録せずに前の画面に戻りますか？"_qs;

// Back with changes not registered: asked, and Yes.
void backWithoutRegistering(const std::function<void()>& back) {
    plat::uitest::Script script;
    script.answer(vbYes);
    back();
    EXPECT_EQ(script.texts(), QStringList{kNotRegistered});
}
using plat::uitest::Script;

class DialogTest : public ExportFolderTest {
protected:
    void SetUp() override {
        ExportFolderTest::SetUp();
        if (HasFatalFailure()) return;
        zd::FKeySet = zd::FKeySetting();
        zd::setRetrySleeper([](int32_t) {});
    }
    void TearDown() override {
        if (holder) {
            int16_t err = 0;
            zd::Fnc_FileCloseNo(holder, err);
        }
        ExportFolderTest::TearDown();
    }
    static zd::KanriRecord record(int32_t n) {
        zd::KanriRecord r;
        EXPECT_TRUE(zd::Fnc_ReadKanri(n, r, true));
        return r;
    }
    static void write(int32_t n, const zd::KanriRecord& r) { ASSERT_TRUE(zd::Fnc_WriteKanri(n, r, true)); }
    static QList<int> codes(int32_t n) { return patternCodes(record(n)); }
    static QList<int> entries(ListBox* list) {
        QList<int> out;
        for (int i = 0; i < list->listCount(); ++i) out << list->item(i)->data(Qt::UserRole).toInt();
        return out;
    }
    static QList<int> upTo(int n) {
        QList<int> all;
        for (int c = 1; c <= n; ++c) all << c;
        return all;
    }
    // Another program holds record n of the per-computer file.
    void holdRecord(int32_t n) {
        int16_t err = 0;
        ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri2, holder, zd::kRangeUpper, 3, 4, 256, err));
        ASSERT_TRUE(zd::Fnc_FileLock(holder, n, err));
    }
    static void key(QWidget* w, Qt::Key k) {
        QApplication::setActiveWindow(w->window());
        QTest::keyClick(w, k);
    }
    int16_t holder = 0;
};

// ---------------------------------------------------------------- output settings

TEST_F(DialogTest, OutputSettingsShowAndStoreByteZeroAlone) {
    zd::KanriRecord stored = zd::Fnc_InitKanri();
    stored.Texts[1] = "other";
    stored.NumB[9] = -5;
    stored.Bytes[7] = 42;
    const std::pair<uint8_t, int> cases[] = {{0, 0}, {1, 1}, {2, 0}, {255, 0}};
    for (auto [byte, shown] : cases) {
        SCOPED_TRACE(int(byte));
        stored.Bytes[0] = byte;
        write(8, stored);
        stored = record(8);
        SFrm_Option_xlsOut d(nullptr);
        d.Show();
        EXPECT_EQ(d.caption(), "Excel出力設定");
        EXPECT_TRUE(d.Opt_CorrectItem[shown]->value());
        EXPECT_EQ(d.Cmd_OK->text(), "登録[F7]");
        EXPECT_EQ(d.Cmd_Cancel->text(), "戻る[ESC]");
        // Back after a change stores nothing.
        d.Opt_CorrectItem[1 - shown]->setValue(true);
        backWithoutRegistering([&] { key(d.Opt_CorrectItem[0], Qt::Key_Escape); });
        EXPECT_FALSE(d.isLoaded());
        EXPECT_EQ(record(8), stored);
    }
    // Register with F7: the record as read, byte 0 the chosen option.
    SFrm_Option_xlsOut d(nullptr);
    d.Show();
    d.Opt_CorrectItem[1]->setValue(true);
    key(d.Opt_CorrectItem[1], Qt::Key_F7);
    EXPECT_FALSE(d.isLoaded());
    zd::KanriRecord expected = stored;
    expected.Bytes[0] = 1;
    EXPECT_EQ(record(8), expected);
}

TEST_F(DialogTest, OutputSettingsSayAWriteThatCouldNotBeMade) {
    holdRecord(8);
    SFrm_Option_xlsOut d(nullptr);
    d.Show();
    d.Opt_CorrectItem[1]->setValue(true);
    Script script;
    script.answer(vbOK);
    d.Cmd_OK->click();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "登録に失敗しました。\r\nしばらくしてから、もう一度登録してください。");
    EXPECT_EQ(script.shown[0].icon, vbCritical);
    EXPECT_TRUE(d.isLoaded());
    EXPECT_TRUE(d.Opt_CorrectItem[1]->value());
    backWithoutRegistering([&] { d.Cmd_Cancel->click(); });
}

// Every button, its key, ESC and the close box of both dialogs keep a change
// not registered; the item dialog's moves are the change itself.
TEST_F(DialogTest, NoButtonOrKeyDropsSettingsWithoutAQuestion) {
    plat::uitest::TypedWorkWalk option;
    option.change = [](Form& f) {
        auto& d = static_cast<SFrm_Option_xlsOut&>(f);
        OptionButton* other = d.Opt_CorrectItem[d.Opt_CorrectItem[0]->value() ? 1 : 0];
        other->setValue(true);
        other->setFocus();
    };
    plat::uitest::TypedWorkWalk items;
    items.change = [](Form& f) {
        auto& d = static_cast<SFrm_Option_Item&>(f);
        d.Command1[d.List1[1]->listCount() > 0 ? 2 : 3]->click();  // every item across
        d.List1[0]->setFocus();
    };
    items.leftOut = {{u"出力不可(&R) ->"_qs, "moves an item"}, {u"<- 出力可(&A)"_qs, "moves an item"},
                     {u"<-全出力可(&P)"_qs, "moves every item"}, {u"全出力不可(&C) ->"_qs, "moves every item"},
                     {u"▼"_qs, "moves an item down"}, {u"▲"_qs, "moves an item up"}};
    EXPECT_EQ(plat::uitest::walkTypedWork([] { return std::unique_ptr<Form>(new SFrm_Option_xlsOut(nullptr)); }, option),
              QStringList());
    EXPECT_EQ(plat::uitest::walkTypedWork(
                  [] { return std::unique_ptr<Form>(new SFrm_Option_Item(ItemTable::Product, nullptr)); }, items),
              QStringList());
}

TEST_F(DialogTest, EnterWalksTheOutputSettingsOnce) {
    SFrm_Option_xlsOut d(nullptr);
    d.Show();
    QApplication::setActiveWindow(&d);
    d.Opt_CorrectItem[0]->setFocus();
    key(d.Opt_CorrectItem[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.Cmd_OK);  // the group is one stop
    d.Cmd_Cancel->setFocus();
    QWidget* before = QApplication::focusWidget();
    EXPECT_EQ(before, d.Cmd_Cancel);
    d.Cmd_Cancel->click();
}

// ---------------------------------------------------------------- item selection

TEST_F(DialogTest, ItemDialogListsBothPatternsOfItsTable) {
    struct Case {
        ItemTable table;
        const char* caption;
        int n;
    };
    for (const Case& c : {Case{ItemTable::Detail, "Excel出力項目設定 [明細]", 55},
                          Case{ItemTable::Slip, "Excel出力項目設定 [伝票]", 35},
                          Case{ItemTable::Customer, "Excel出力項目設定 [得意先]", 28},
                          Case{ItemTable::Product, "Excel出力項目設定 [商品]", 12}}) {
        SCOPED_TRACE(c.caption);
        SFrm_Option_Item d(c.table, nullptr);
        d.Show();
        EXPECT_EQ(d.caption(), c.caption);
        EXPECT_EQ(d.Combo1->text(), "パターン1");
        EXPECT_EQ(entries(d.List1[0]), upTo(c.n));
        EXPECT_EQ(d.List1[1]->listCount(), 0);
        EXPECT_EQ(d.List1[0]->list(0), itemCaption(c.table, 1));
        EXPECT_EQ(d.Command2[0]->text(), "登録[F7]");
        EXPECT_EQ(d.Command2[1]->text(), "戻る[ESC]");
        d.Combo1->setListIndex(1);
        EXPECT_EQ(entries(d.List1[0]), upTo(c.n));
        EXPECT_TRUE(plat::uitest::cutOffProblems(d).isEmpty()) << plat::uitest::cutOffProblems(d).join('\n').toStdString();
        d.Command2[1]->click();
        EXPECT_FALSE(d.isLoaded());
    }
    SFrm_Option_xlsOut o(nullptr);
    o.Show();
    EXPECT_TRUE(plat::uitest::cutOffProblems(o).isEmpty()) << plat::uitest::cutOffProblems(o).join('\n').toStdString();
    o.Cmd_Cancel->click();
}

TEST_F(DialogTest, MovesBetweenTheListsAndInsideTheOutputList) {
    SFrm_Option_Item d(ItemTable::Product, nullptr);
    d.Show();
    ListBox* out = d.List1[0];
    ListBox* rest = d.List1[1];
    // Out: the second item goes right, sorted; the selection stays at its place.
    out->setListIndex(1);
    d.Command1[0]->click();
    out->setListIndex(3);
    d.Command1[0]->click();
    EXPECT_EQ(entries(out), QList<int>({1, 3, 4, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(entries(rest), QList<int>({2, 5}));
    EXPECT_EQ(out->listIndex(), 3);
    // In: to the end, whatever its code.
    rest->setListIndex(0);
    d.Command1[1]->click();
    EXPECT_EQ(entries(out).last(), 2);
    EXPECT_EQ(out->listIndex(), out->listCount() - 1);
    EXPECT_EQ(entries(rest), QList<int>({5}));
    // Up and down, not past either end; F9 and F10 also from the other list.
    out->setListIndex(0);
    d.Command3[1]->click();  // ▲ on the first
    EXPECT_EQ(entries(out).first(), 1);
    d.Command3[0]->click();  // ▼
    EXPECT_EQ(entries(out).mid(0, 2), QList<int>({3, 1}));
    EXPECT_EQ(out->listIndex(), 1);
    rest->setFocus();
    key(rest, Qt::Key_F9);
    EXPECT_EQ(entries(out).mid(0, 2), QList<int>({1, 3}));
    out->setListIndex(out->listCount() - 1);
    key(rest, Qt::Key_F10);  // ▼ on the last
    EXPECT_EQ(entries(out).last(), 2);
    // All in: the rest after the columns, in code order; all out: sorted.
    out->setListIndex(0);
    d.Command1[0]->click();
    d.Command1[2]->click();
    EXPECT_EQ(entries(out), QList<int>({3, 4, 6, 7, 8, 9, 10, 11, 12, 2, 1, 5}));
    EXPECT_EQ(rest->listCount(), 0);
    d.Command1[3]->click();
    EXPECT_EQ(entries(rest), upTo(12));
    EXPECT_EQ(out->listCount(), 0);
    // Without a selection nothing moves.
    rest->setCurrentRow(-1);
    d.Command1[1]->click();
    EXPECT_EQ(out->listCount(), 0);
    backWithoutRegistering([&] { d.Command2[1]->click(); });
}

TEST_F(DialogTest, RegisterStoresBothPatternsOrRefusesAnEmptyOne) {
    const QList<int> all = upTo(12);
    auto open = [] {
        auto d = std::make_unique<SFrm_Option_Item>(ItemTable::Product, nullptr);
        d->Show();
        return d;
    };
    {
        // Every item out: refused, nothing written, the dialog stays.
        auto d = open();
        d->Command1[3]->click();
        Script script;
        script.answer(vbOK);
        key(d->List1[1], Qt::Key_F7);
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, "出力項目が設定されていません。");
        EXPECT_EQ(script.shown[0].icon, vbExclamation);
        EXPECT_TRUE(d->isLoaded());
        EXPECT_EQ(codes(10), all);
        // Only the pattern shown is checked: pattern 1 is stored empty.
        d->Combo1->setListIndex(1);
        d->Command2[0]->click();
        EXPECT_FALSE(d->isLoaded());
        EXPECT_EQ(codes(10), QList<int>());
        EXPECT_EQ(codes(14), all);
    }
    write(10, [&] {
        zd::KanriRecord r = record(10);
        storePattern(all, r);
        return r;
    }());
    {
        // Edits of both patterns: back drops them, register stores both.
        for (bool registering : {false, true}) {
            auto d = open();
            d->List1[0]->setListIndex(0);
            d->Command1[0]->click();  // pattern 1 without code 1
            d->Combo1->setListIndex(1);
            d->List1[0]->setListIndex(11);
            d->Command1[0]->click();  // pattern 2 without code 12
            d->Combo1->setListIndex(0);
            EXPECT_EQ(entries(d->List1[0]), all.mid(1));  // kept while the dialog is open
            d->Combo1->setListIndex(1);
            if (registering) d->Command2[0]->click();
            else backWithoutRegistering([&] { d->Command2[1]->click(); });
            EXPECT_FALSE(d->isLoaded());
            EXPECT_EQ(codes(10), registering ? all.mid(1) : all);
            EXPECT_EQ(codes(14), registering ? all.mid(0, 11) : all);
        }
    }
    // The rest of both records goes back as read.
    zd::KanriRecord r = record(14);
    r.Texts[2] = "rest";
    r.NumA[0] = 99;
    write(14, r);
    r = record(14);
    auto d = open();
    d->Command2[0]->click();
    EXPECT_EQ(record(14), r);
    EXPECT_EQ(record(14).NumA[0], 99);
}

// Another program changes the settings file while the dialog is open, through
// the record layer or through an open of its own: register replaces only the
// array of the pattern shown, so the rest of that record and the pattern never
// shown stay as the other program stored them.
TEST_F(DialogTest, WhatAnotherProgramStoredMeanwhileSurvivesRegister) {
    struct Case {
        const char* what;
        int32_t record;
        bool ownOpen;
    };
    const Case cases[] = {
        {"the rest of the pattern shown, through the record layer", 10, false},
        {"the rest of the pattern shown, through an open of its own", 10, true},
        {"the pattern never shown, through the record layer", 14, false},
        {"the pattern never shown, through an open of its own", 14, true},
    };
    const QList<int> all = upTo(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t n : {10, 14}) {
            zd::KanriRecord r = record(n);
            storePattern(all, r);
            write(n, r);
        }
        SFrm_Option_Item d(ItemTable::Product, nullptr);
        d.Show();
        d.List1[0]->setListIndex(0);
        d.Command1[0]->click();  // pattern 1 without code 1

        zd::KanriRecord theirs = record(c.record);
        theirs.Texts[2] = QStringLiteral("他社");
        theirs.NumA[3] = 77;
        theirs.NumB[9] = -1;
        storePattern({5, 6}, theirs);
        if (c.ownOpen) {
            QFile f(zd::Paths.Kanri2);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(qint64(c.record - 1) * zd::kKanriRecordLength));
            ASSERT_EQ(f.write(zd::packed(theirs)), zd::KanriRecord::kSize);
        } else {
            write(c.record, theirs);
        }
        theirs = record(c.record);  // as stored, its texts padded

        d.Command2[0]->click();
        EXPECT_FALSE(d.isLoaded());
        zd::KanriRecord expected = theirs;
        if (c.record == 10) storePattern(all.mid(1), expected);
        EXPECT_EQ(record(c.record), expected);
        EXPECT_EQ(codes(c.record == 10 ? 14 : 10), c.record == 10 ? all : all.mid(1));
    }
}

TEST_F(DialogTest, StoredPatternsAsTheyAreShownAndStoredAgain) {
    struct Case {
        const char* what;
        QList<uint8_t> bytes;
        QList<int> shown;
        int messages;
        QList<int> stored;
    };
    const Case cases[] = {
        {"a gap", {3, 0, 5}, {3, 5}, 0, {3, 5}},
        {"a code twice", {4, 4, 1}, {4, 4, 1}, 0, {4, 4, 1}},
        // A code past the table cannot be shown: said, passed over, dropped on register.
        {"a code past the table", {2, 13, 200, 6}, {2, 6}, 1, {2, 6}},
        // Only bytes 0 to 12 are read for twelve items.
        {"codes past byte 12", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, {1}, 0, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zd::KanriRecord r = record(10);
        r.Bytes.fill(0);
        for (qsizetype i = 0; i < c.bytes.size(); ++i) r.Bytes[size_t(i)] = c.bytes[i];
        write(10, r);
        Script script;
        for (int i = 0; i < c.messages; ++i) script.answer(vbOK);
        SFrm_Option_Item d(ItemTable::Product, nullptr);
        d.Show();
        EXPECT_EQ(entries(d.List1[0]), c.shown);
        QList<int> rest;
        for (int code = 1; code <= 12; ++code)
            if (!c.shown.contains(code)) rest << code;
        EXPECT_EQ(entries(d.List1[1]), rest);
        ASSERT_EQ(script.shown.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(script.shown[0].text, "パターン1の出力項目に、この出力にない項目（コード13、200）があります。\r\n"
                                            "登録すると、その項目は出力項目から外れます。");
        }
        d.Command2[0]->click();
        EXPECT_EQ(codes(10), c.stored);
    }
}

TEST_F(DialogTest, ItemDialogSaysAWriteThatCouldNotBeMade) {
    holdRecord(13);
    SFrm_Option_Item d(ItemTable::Detail, nullptr);
    d.Show();
    Script script;
    script.answer(vbOK);
    d.Command2[0]->click();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "登録に失敗しました。");
    EXPECT_EQ(script.shown[0].icon, vbCritical);
    EXPECT_TRUE(d.isLoaded());
    d.Command2[1]->click();
}

}  // namespace
