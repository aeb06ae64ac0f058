#pragma once

#include <QMap>
#include <QString>

namespace trelvada::prueba {

// A cell read back from an .xlsx workbook: its text (shared strings resolved), whether it was
// stored as a number, and the number format of its style.
struct Celda {
    QString valor;
    bool numero = false;
    QString formato;
};

// The cells of the first sheet by reference ("B3"), read with unzip.
QMap<QString, Celda> leerHoja(const QString& libro);

}  // namespace trelvada::prueba
