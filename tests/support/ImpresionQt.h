#pragma once

// Qt values as readable text in test failure messages, where the test framework would otherwise
// print a text as a list of 2-byte objects. The build puts this header ahead of every test source
// (cmake/Trelvada.cmake): a printer that only some sources of a program saw would give the
// framework's printing of the type two meanings in one program.
//
// The printers are in the global namespace, Qt's, where the framework finds them by argument-
// dependent lookup.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

namespace trelvada::prueba::impresion {

// Bytes in double quotes, as C++ writes them: quotes, backslashes and control characters escaped,
// everything else (UTF-8 included) as it is.
inline void comillas(const QByteArray& bytes, std::ostream& os) {
    os << '"';
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                os << "\\\"";
                break;
            case '\\':
                os << "\\\\";
                break;
            case '\n':
                os << "\\n";
                break;
            case '\r':
                os << "\\r";
                break;
            case '\t':
                os << "\\t";
                break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", u);
                    os << hex;
                } else {
                    os << c;
                }
        }
    }
    os << '"';
}

}  // namespace trelvada::prueba::impresion

inline void PrintTo(const QString& s, std::ostream* os) {
    trelvada::prueba::impresion::comillas(s.toUtf8(), *os);
}

inline void PrintTo(QChar c, std::ostream* os) {
    *os << '\'' << QString(c).toStdString() << "' (U+"
        << QString::number(c.unicode(), 16).toUpper().toStdString() << ')';
}

// Its bytes in quotes, marked as bytes so that they are not taken for a QString.
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << "QByteArray(";
    trelvada::prueba::impresion::comillas(b, *os);
    *os << ')';
}

// Every text of the list, however many: a table dump in a failure is read whole.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i) {
        *os << (i ? ", " : " ");
        PrintTo(l[i], os);
    }
    *os << (l.isEmpty() ? "}" : " }");
}

inline void PrintTo(const QDate& d, std::ostream* os) {
    *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("QDate(invalid)"));
}

inline void PrintTo(const QDateTime& d, std::ostream* os) {
    *os << (d.isValid() ? d.toString(Qt::ISODateWithMs).toStdString() : std::string("QDateTime(invalid)"));
}

// Its type and its value as text: a number and its digits in a text tell apart.
inline void PrintTo(const QVariant& v, std::ostream* os) {
    if (!v.isValid()) {
        *os << "QVariant()";
        return;
    }
    *os << "QVariant(" << v.typeName() << ", ";
    if (v.isNull())
        *os << "null";
    else if (v.canConvert<QString>())
        trelvada::prueba::impresion::comillas(v.toString().toUtf8(), *os);
    else
        *os << '?';
    *os << ')';
}

// A C string compared with a QString (EXPECT_EQ(texto, "1.234,50")) is a text as well: printed as
// one, where the framework prints a C string beside anything but a std::string as its address.
namespace trelvada::prueba::impresion {
inline std::string textoC(const char* valor) {
    std::ostringstream os;
    ::PrintTo(QString::fromUtf8(valor), &os);
    return os.str();
}
}  // namespace trelvada::prueba::impresion

template <>
class testing::internal::FormatForComparison<char*, QString> {
  public:
    static std::string Format(const char* valor) { return trelvada::prueba::impresion::textoC(valor); }
};
template <>
class testing::internal::FormatForComparison<const char*, QString> {
  public:
    static std::string Format(const char* valor) { return trelvada::prueba::impresion::textoC(valor); }
};
