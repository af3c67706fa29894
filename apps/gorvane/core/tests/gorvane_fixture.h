// A data folder of data version 3 with the read sets open as Gorvane opens
// them at start-up (management, customers, groups), the write sets closed
// (the writers open them), and checks of the four customer keys.
#pragma once

#include "datastore/Group.h"
#include "datastore/Kanri.h"
#include "datastore/Tokui.h"
#include "gorvane/core/CustomerLedger.h"
#include "key_checks.h"
#include "keyindex/KeyBuild.h"
#include "platform/text.h"

#include <QList>
#include <map>

namespace gorvanetest {

// One customer as the key tests need it.
inline zd::TokuiRecord customer(const QString& no, const QString& company, const QString& store = {},
                                int32_t group = 0, const QString& importCode = {}) {
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    t.TokuiNo = no;
    t.CompanyName = company;
    t.StoreName = store;
    t.GroupNo = group;
    t.DataImportCode = importCode;
    t.StoreCode = QString();
    t.ClassCode = QString();
    t.SlipCategory = QString();
    t.SupplierCode = QString();
    return t;
}

class GorvaneTest : public kitest::KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        closeWriteSets();
        ASSERT_TRUE(zd::Fnc_OpenGroupFile());
    }

    // Byte i of management record n's byte array (through slot 0).
    static void setKanriByte(int32_t record, int i, uint8_t value) {
        QByteArray b;
        zd::RetryCounter r;
        ASSERT_TRUE(zd::readRecordBytes(0, record, 240, b, r));
        b[140 + i] = char(value);
        ASSERT_TRUE(zd::writeRecordBytes(0, record, b, r));
    }

    // Empty when the four customer keys hold exactly these customers (record
    // number -> record) with every invariant, and every search finds them.
    static QString checkKeys(const std::map<int32_t, zd::TokuiRecord>& customers) {
        openWriteSets();
        QStringList bad;
        for (int16_t k = 0; k < 4; ++k) {
            std::map<int32_t, QString> texts;
            zd::keyindex::KeySession s(zd::KeyFamily::Tokui, true);
            for (const auto& [rec, t] : customers) {
                const QByteArray e = zd::tokuiKeyEntry(k, t, rec).toBytes();
                texts[rec] = s.entryText(k, e.constData());
            }
            const QString kind = kitest::checkKind(zd::KeyFamily::Tokui, k, false, texts);
            if (!kind.isEmpty()) bad << QString("kind %1: %2").arg(k).arg(kind);
            const QString found = kitest::checkSearches(zd::KeyFamily::Tokui, k, false, texts,
                                                        int(texts.size()) * 2 + 1, 7u + uint32_t(k));
            if (!found.isEmpty()) bad << QString("kind %1: %2").arg(k).arg(found);
        }
        closeWriteSets();
        return bad.join(" | ");
    }

    // Management record n's first number (read set).
    static int32_t count() { return number(2, 0); }
};

}  // namespace gorvanetest
