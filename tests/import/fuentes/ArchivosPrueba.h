#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

#include "import/fuentes/LimitesImportacion.h"

// Small outside files written by the tests themselves: an Excel 97-2003 workbook and a dBase
// table, so that the readers run on real bytes.
namespace trelvada::importacion::archivos {

struct Hoja {
    QString nombre;
    // Row 0 is the header; a QString cell is text, a double or int cell a number, a null cell empty.
    std::vector<std::vector<QVariant>> celdas;
};

// A BIFF8 workbook inside a compound document, as spreadsheet programs write .xls files. With
// `corteFlujo` the workbook stream ends after that many bytes (padded as a whole stream would be),
// as a program that stopped writing leaves it.
QByteArray libroXls(const std::vector<Hoja>& hojas, qsizetype corteFlujo = -1);
// The workbook stream alone; `inicios` receives where each sheet's substream starts.
QByteArray flujoXls(const std::vector<Hoja>& hojas, std::vector<qsizetype>* inicios = nullptr);

struct CampoDbf {
    QByteArray nombre;
    char tipo;
    int largo;
    int decimales = 0;
};

struct RegistroDbf {
    std::vector<QByteArray> valores;  // raw field bytes, padded to the field's width
    bool borrado = false;
};

QByteArray tablaDbf(const std::vector<CampoDbf>& campos, const std::vector<RegistroDbf>& registros,
                    unsigned char version = 0x03);

// Writes bytes to a file (the test fails when it cannot).
void escribir(const QString& ruta, const QByteArray& bytes);

// The import's limits without the wait for a fresh file: a fixture is read right after it is written.
inline LimitesImportacion sinEspera() {
    LimitesImportacion l;
    l.reposo = std::chrono::milliseconds(0);
    return l;
}

}  // namespace trelvada::importacion::archivos
