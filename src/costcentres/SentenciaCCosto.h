#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "ledger/LibroMayor.h"
#include "platform/ClsAccesoDatos.h"
#include "platform/DialectoServidor.h"
#include "platform/Moneda.h"

namespace trelvada::ccostos {

// The values of one MV_ASIENTOSCCOSTO row: one cost centre's share of a journal line.
struct ValoresDistribucion {
    QString periodo;
    QString numeroAsiento;  // a whole number, the placeholder "@@@@9999" or empty
    QString debeHaber;
    QString tipoReg;
    QString moneda;
    QDate fecha;  // MES_OPERATIVO is its month
    QString cuenta;
    QString secuencia;  // a whole number, the placeholder "@@@@8888" or empty
    QString ccosto;
    Moneda porcentaje;
    Moneda importe;
};

// The INSERT of one distribution row. Texts are quoted literals (quotes doubled), numbers bare
// literals in canonical form, amounts and percentages exact money constants ("$12.5", which each
// engine reads exactly), placeholders bare; the date is written for the engine.
QString SentenciaDistribucion(const ValoresDistribucion& v, const sql::DialectoServidor& dialecto);

// A value of a distribution-row INSERT, as a previous script holds it: the column list is what
// follows `tabla` (skipping the length of "MV_ASIENTOSCCOSTO"), without its opening parenthesis;
// the value list is what follows its first "VALUES", without its opening parenthesis; the value
// is the one at the column's position, trimmed and without single quotes. Both lists are cut at
// every comma.
QString ValorDeInsert(const QString& sentencia, const QString& columna,
                      const QString& tabla = mayor::LibroMayor::tablaCentros());

// An amount as ValorDeInsert gives it: the money constant the script holds ("$12.5", "-$0.0001")
// or a plain number with "."; nothing for anything else.
std::optional<Moneda> ImporteDeInsert(const QString& valor);

}  // namespace trelvada::ccostos
