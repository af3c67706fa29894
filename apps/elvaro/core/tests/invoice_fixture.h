// A data folder with invoice data written straight into its files: the
// standard invoice layout, customers and their detail records under the
// customer-number key, slips with their detail lines under the fifth slip
// key (customer, billing date, slip date), management record 39; and the
// recording side of a print run's window.
#pragma once

#include "key_search_fixture.h"

#include "datastore/DHead.h"
#include "datastore/Tokui.h"
#include "elvaro/core/InvoiceRun.h"
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro/core/Mdl_Print.h"
#include "platform/print/recording.h"
#include "platform/vbrt.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace invtest {

using plat::vb::Currency;

inline int64_t yen(int64_t v) { return v * Currency::kScale; }

// The closing words of a run that printed, over the tax in force that the
// fixture's management record 39 holds (5 %, rounding code 1).
inline const QString kTaxLine = QStringLiteral("基準消費税率 5%　消費税端数 四捨五入");
inline const QString kDone = QStringLiteral("印刷が終了しました。\r\n") + kTaxLine;
inline const QString kStopped = QStringLiteral("印刷を中断しました。\r\n") + kTaxLine;

struct Customer {
    QString no;               // customer number, the key
    QString invoiceName;
    uint8_t tax = 0;          // 1: with tax
    uint8_t selling = 1;      // 0 cost amounts
    uint8_t copy = 0;         // 1: a copy page after every page
    int64_t rate = 0;         // raw; 0 the base rate
    QString postal = QStringLiteral("100-0001");
    QString address1 = QStringLiteral("東京都千代田区1-1");
    QString address2;
    QString company;          // empty: the invoice name
};

struct Line {
    QString name;
    int64_t selling = 0;      // amount, yen
    int64_t cost = 0;
    QString correctedSelling;
    QString correctedQuantity;
    int32_t quantity = 10;    // tenths
    int32_t pack = 0;
    int64_t costPrice100 = 0; // cost unit price x 100, yen
    int64_t sellingPrice = 0;
};

struct Slip {
    int32_t customer;         // customer record number
    QString billing;          // "YYYYMMDD"
    QString date;             // order date "YYYYMMDD"
    QString slipNo;
    QList<Line> lines;
    QString correctedSellingTotal;
    int64_t ownNo = 0;
    // Totals: the lines' amounts unless given.
    int64_t sellingTotal = -1, costTotal = -1;
};

class InvoiceDataTest : public zdtest::KeyFilesTest {
protected:
    void SetUp() override {
        KeyFilesTest::SetUp();
        if (HasFatalFailure()) return;
        QString failure;
        ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit(&failure)) << failure.toStdString();
        calc(5, 1, 0);
        elvaro::resetPrintGrid();
    }
    void TearDown() override {
        elvaro::resetPrintGrid();
        KeyFilesTest::TearDown();
    }

    // Management record 39: base tax rate, tax rounding, detail date kind.
    static void calc(int32_t rate, int32_t rounding, int32_t dateKind) {
        QByteArray b(240, '\0');
        zdtest::le(b, 60, uint32_t(rate), 4);
        zdtest::le(b, 64, uint32_t(rounding), 4);
        zdtest::le(b, 68, uint32_t(dateKind), 4);
        putRecord(zd::kSlotKanri, 39, b);
    }

    // Customers 1, 2, ... in the order given, keyed by their numbers.
    void customers(const QList<Customer>& list) {
        QList<zd::TokuiKeyEntry> keys;
        for (int i = 0; i < list.size(); ++i) {
            const Customer& c = list[i];
            zd::TokuiRecord t = zd::Fnc_InitTokui();
            t.TokuiNo = c.no;
            t.CompanyName = c.company.isEmpty() ? c.invoiceName : c.company;
            zd::Tokui2Record d = zd::Fnc_InitTokui2();
            d.PostalCode = c.postal;
            d.Address = {c.address1, c.address2};
            d.InvoiceName = c.invoiceName;
            d.TaxRate = c.rate;
            d.Options[1] = c.tax;
            d.Options[2] = c.selling;
            d.Options[3] = c.copy;
            putRecord(zd::kSlotTokui, i + 1, zd::packed(t));
            putRecord(zd::kSlotTokui2, i + 1, zd::packed(d));
            keys.append(tokui(c.no, i + 1));
        }
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            return zd::fieldText(a.KeyText) < zd::fieldText(b.KeyText);
        });
        QList<int> sizes;
        for (qsizetype left = keys.size(); left > 0; left -= 80) sizes << int(std::min<qsizetype>(left, 80));
        writeLedgerKey(zdtest::tokuiSlots(0), keys, sizes);
    }

    // Slips 1, 2, ... with their lines in the detail file, under the fifth key.
    void slips(const QList<Slip>& list) {
        int32_t lineRec = 0;
        QList<zd::DHeadKeyEntry> keys;
        for (int i = 0; i < list.size(); ++i) {
            const Slip& s = list[i];
            ASSERT_LE(s.lines.size(), 9);
            zd::DHeadRecord h = zd::Fnc_InitDHead();
            h.TokuiRecNo = s.customer;
            h.SlipNo = s.slipNo;
            h.OrderDate = s.date;
            h.DeliveryDate = s.date;
            h.BillingDate = s.billing;
            h.OwnSlipNo = yen(s.ownNo ? s.ownNo : i + 1);
            h.CorrectedSellingTotal = s.correctedSellingTotal;
            int64_t selling = 0, cost = 0;
            for (int k = 0; k < s.lines.size(); ++k) {
                const Line& l = s.lines[k];
                zd::DMeisaiRecord m = zd::Fnc_InitDMeisai();
                m.LineNo = uint8_t(k + 1);
                m.Name = l.name;
                m.Quantity = l.quantity;
                m.UnitsPerCase = l.pack;
                m.CorrectedQuantity = l.correctedQuantity;
                m.SellingAmount = yen(l.selling);
                m.CostAmount = yen(l.cost);
                m.CorrectedSellingAmount = l.correctedSelling;
                m.CostUnitPrice = yen(l.costPrice100);
                m.SellingUnitPrice = yen(l.sellingPrice);
                putRecord(zd::kSlotDMeisai, ++lineRec, zd::packed(m));
                h.MeisaiRecNo[size_t(k)] = lineRec;
                selling += l.selling;
                cost += l.cost;
            }
            h.SellingTotal = yen(s.sellingTotal >= 0 ? s.sellingTotal : selling);
            h.CostTotal = yen(s.costTotal >= 0 ? s.costTotal : cost);
            putRecord(zd::kSlotDHead, i + 1, zd::packed(h));
            keys.append(slip(QStringLiteral("%1").arg(s.customer, 10, 10, QChar('0')), i + 1, 0, "00" + s.billing,
                             "00" + s.date));
        }
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            auto key = [](const zd::DHeadKeyEntry& e) {
                return zd::fieldText(e.KeyText) + zd::fieldText(e.KeyDate1) + zd::fieldText(e.KeyDate2);
            };
            return key(a) < key(b);
        });
        QList<int> sizes;
        for (qsizetype left = keys.size(); left > 0; left -= 80) sizes << int(std::min<qsizetype>(left, 80));
        writeSlipKey(4, keys, sizes);
    }

    // n lines named prefix1 ... with amounts 100, 200, ...
    static QList<Line> lines(const QString& prefix, int n, int first = 1) {
        QList<Line> out;
        for (int i = first; i < first + n; ++i) {
            Line l;
            l.name = prefix + QString::number(i);
            l.selling = 100 * i;
            l.cost = 60 * i;
            l.sellingPrice = 100 * i;
            out << l;
        }
        return out;
    }
};

// The window's side of a run, recorded.
struct RecordingHooks : elvaro::InvoiceRunHooks {
    QStringList messages;
    QList<elvaro::RunIcon> icons;
    QList<int32_t> progress;
    QList<int32_t> maxima;
    QStringList customersShown;
    QList<bool> states;  // idle flags in order
    int pumps = 0;
    bool cancel = false;
    bool customerVisible = false;
    std::function<void(RecordingHooks&)> onPump;

    void setPrintingState(bool idle) override { states << idle; }
    void setProgressMax(int32_t max) override { maxima << max; }
    void setProgress(int32_t value) override { progress << value; }
    void showCustomer(const QString& name) override {
        customersShown << name;
        customerVisible = true;
    }
    void hideCustomer() override { customerVisible = false; }
    void pumpEvents() override {
        ++pumps;
        if (onPump) onPump(*this);
    }
    bool cancelRequested() const override { return cancel; }
    void clearCancelRequest() override { cancel = false; }
    void message(const QString& text, elvaro::RunIcon icon) override {
        messages << text;
        icons << icon;
    }
    QStringList questions;
    bool answer = true;
    bool ask(const QString& question) override {
        questions << question;
        return answer;
    }
};

// The jobs of a recording, each the text lines of its drawing as
// {text, "x y"} in inches.
struct Job {
    QList<std::pair<QString, QString>> texts;
    int lines = 0;  // ruled-line calls (line, box, fill)
    bool has(const QString& text) const {
        for (const auto& t : texts)
            if (t.first == text) return true;
        return false;
    }
    // Where the text was printed; empty when it was not.
    QString at(const QString& text) const {
        for (const auto& t : texts)
            if (t.first == text) return t.second;
        return QString();
    }
    QStringList all() const {
        QStringList out;
        for (const auto& t : texts) out << t.first;
        return out;
    }
};

inline QList<Job> jobsOf(const QStringList& log) {
    static const QRegularExpression text(QStringLiteral("^text (\\S+) (\\S+) \"(.*)\"$"));
    QList<Job> jobs;
    bool open = false;
    for (const QString& line : log) {
        if (line.startsWith(QLatin1String("begin "))) {
            jobs.append(Job());
            open = true;
        } else if (line == QLatin1String("end")) {
            open = false;
        } else if (open) {
            const QRegularExpressionMatch m = text.match(line);
            if (m.hasMatch()) jobs.last().texts.append({m.captured(3), m.captured(1) + ' ' + m.captured(2)});
            else if (line.startsWith(QLatin1String("line ")) || line.startsWith(QLatin1String("box ")) ||
                     line.startsWith(QLatin1String("fill ")))
                ++jobs.last().lines;
        }
    }
    return jobs;
}

// Where the standard grid (cells 110 x 240 twips, top margin 480) puts a
// text at a column and row, as the recorder writes it.
inline QString cell(double column, double row) {
    return plat::print::inches((column - 1) * 110 / 1440.0) + ' ' + plat::print::inches((row * 240 + 480) / 1440.0);
}

}  // namespace invtest
