// What the own-company dialog "自社情報設定" (SFrm_JisyaInfo) edits: the
// fifteen texts of SPRINT2.KMB records 53-67 (items 3-17: postal code,
// address, name, telephone, fax, five bank lines, four messages and the
// message of the second and later sheets), each kept within its byte limit
// of code page 932 and never cut inside a double-byte character. On 登録 the
// records whose bytes differ from what was read are written together
// (RecordBatch), or none of them.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace elvaro {

constexpr int kJisyaFields = 15;

struct JisyaRegistration {
    bool written = false;
    QString message;  // for a message box with an OK button
};

class JisyaInfoModel {
public:
    // The byte limit of field i (Text1(i), record 53 + i): 15, 100, 100,
    // 50, 50, then 100.
    static int byteLimit(int field);

    // Fnc_ReadJisyaInfo: the texts cut at NUL, trimmed on the right, kept
    // within their limits. False when a record could not be read (nothing is
    // registered until the dialog is opened again); message then
    // kReadFailed, or the damage message for a file that ends inside one.
    bool read(QString* message = nullptr);

    const QString& text(int field) const { return texts_[size_t(field)]; }
    // Text1_Change(i): the text the field keeps, cut to its limit at a whole
    // character; the model holds it.
    QString setText(int field, const QString& text);

    // Fnc_WriteData: each text trimmed on the right, blank-padded.
    JisyaRegistration write();

private:
    std::array<QString, kJisyaFields> texts_;
    std::array<QByteArray, kJisyaFields> stored_;  // packed records as read
    bool readable_ = false;
};

}  // namespace elvaro
