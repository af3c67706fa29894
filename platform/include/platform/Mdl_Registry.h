// The registry values the programs read, kept in a settings file of this
// suite instead of the Windows registry: ~/.config/zidide/registry.ini
// ($XDG_CONFIG_HOME/zidide/registry.ini), code page 932. A section is a key
// path with its root name ("[HKEY_LOCAL_MACHINE\SOFTWARE\...]"), a line a
// value, its kind told by how it is written:
//     Name=text                  text (kind 1)
//     Name=hex:01,02,ff          bytes (kind 3)
//     Name=dword:0000000a        32-bit number (kind 4)
//     Name=multi:A\0B\0\0        list of texts (kind 7), "\0" the NUL
// Key paths and value names are matched without regard to letter case.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zd {

inline constexpr int16_t REG_SZ = 1;
inline constexpr int16_t REG_BINARY = 3;
inline constexpr int16_t REG_DWORD = 4;
inline constexpr int16_t REG_MULTI_SZ = 7;

// The results of the last read, one per kind.
struct RegValue {
    QString text;         // kind 1
    QByteArray bytes;     // kind 3 (indexes 0 to count - 1)
    int32_t number = 0;   // kind 4
    QStringList list;     // kind 7 (indexes from 0)
};

// Reads one value of the given kind into value. keyPath begins with a root
// key name ("HKEY_LOCAL_MACHINE\..."; any letter case). byteCount receives
// the length of a kind 3 value. False for an unknown root, a missing key or
// value, a value of another kind, one too long for its buffer (text 255
// bytes, bytes 256, list 1,023) or an unknown kind; value is then unchanged.
bool Fnc_GetRegValue(const QString& keyPath, const QString& valueName, int16_t kind,
                     int32_t& byteCount, RegValue& value);

// The list of texts of a kind 7 value with its index range (0 to count - 1).
// False with an empty list when it cannot be read or is empty.
bool Fnc_GetRegMultiString(const QString& keyPath, const QString& valueName, QStringList& list,
                           int32_t& lowerIndex, int32_t& upperIndex);

}  // namespace zd

namespace plat::registry {

// The settings file that stands for the registry.
QString storeFile();
// Another file in its place (tests); empty brings back the usual one.
void setStoreFile(const QString& path);

}  // namespace plat::registry
