#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace trelvada::importacion {

class OutsideSource;

// Delimited text files (.csv, .txt): the separator is whichever of TAB, ";" and "," the first
// line holds most of, outside quotes; the first line names the columns; fields may be quoted
// with '"' ("" inside stands for one quote) and may then span lines. A column whose every value
// is a plain number ("-12", "1234.56", no leading zeros) is loaded as numbers, any other as text,
// so voucher numbers such as "000123" keep their zeros. Empty fields are Null.
class LectorCsv {
  public:
    struct Campo {
        QString texto;
        bool citado = false;
    };
    using Fila = std::vector<Campo>;

    static QChar separadorDe(const QString& texto);
    static std::vector<Fila> filas(const QString& texto, QChar separador);

    // The table for a file: its name up to the first ".".
    static QString nombreTabla(const QString& ruta);

    // Loads the bytes as table `tabla`; `avisos` receives what was put up with.
    static void cargar(const QByteArray& bytes, OutsideSource& destino, const QString& tabla,
                       QStringList& avisos);
    // Throws ErrorTrelvada when the file cannot be read.
    static void cargarArchivo(const QString& ruta, OutsideSource& destino, QStringList& avisos);
};

}  // namespace trelvada::importacion
