/*
 * Puts into the test database the rows that voucher numbering reads, and asks the numbering for a
 * proposal. The inserting helpers go straight to SQL through the test environment and return
 * nothing. A talonario starts from defaults that a case alters, and its one letter decides which
 * group of columns receives the counter, branch and limits.
 */
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

#include "entries/Numeracion.h"
#include "platform/ClsUtilidades.h"
#include "support/Entorno.h"

namespace trelvada::prueba {

// One talonario row of a voucher type, with the counter group of one letter.
struct Talonario {
    QString codigo;
    int numero = 1;
    // Only written to its column, while `letra` picks the column group; changing one leaves the
    // other at X.
    QString letras = QStringLiteral("X");
    QString letra = QStringLiteral("X");
    // QVariant lets a case hand over a null or a text where an int could not.
    QVariant sucursal = 1;
    QVariant ultimo = 1;
    QVariant desde = 1;
    QVariant hasta = 99999999;
    QString unegocio;
    QString modifica;
    QVariant externo;
    QString sistema = QStringLiteral("Contable");
    QString vence;
};

inline Talonario talonario(const QString& codigo, const std::function<void(Talonario&)>& cambio = {}) {
    Talonario t;
    t.codigo = codigo;
    if (cambio) cambio(t);
    return t;
}

inline void agregarTalonario(EntornoPrueba& e, const Talonario& t,
                             const QString& tabla = QStringLiteral("V_TA_CPTE")) {
    const QString l = t.letra;
    // Codes are stored right-aligned in four characters, so FC becomes '  FC'; a query by code
    // must use the padded form.
    const QString codigo = ClsUtilidades::CodigoAncho(t.codigo, 4);
    // Column names cannot be bound, so the letter is spliced into them: X gives X_ULTIMO_NRO and
    // VenceX.
    e.ejecutar(
        QStringLiteral("INSERT INTO %1 (CODIGO, TALONARIO, Externo, Sistema, %2_SUC_DEFAULT, %2_ULTIMO_NRO, "
                       "%2_NRO_DESDE, %2_NRO_HASTA, Vence%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(tabla, l),
        {codigo, t.numero, t.externo, t.sistema, t.sucursal, t.ultimo, t.desde, t.hasta, t.vence});
    if (tabla == QLatin1String("V_TA_CPTE"))
        e.ejecutar(
            QStringLiteral("UPDATE V_TA_CPTE SET UNEGOCIO = ?, Letras = ?, Modificanumeracion = ? WHERE "
                           "CODIGO = ? AND TALONARIO = ?"),
            {t.unegocio, t.letras, t.modifica, codigo, t.numero});
    // For letter A the insert has already filled this column.
    if (l != QLatin1String("A"))
        e.ejecutar(
            QStringLiteral("UPDATE %1 SET A_SUC_DEFAULT = ? WHERE CODIGO = ? AND TALONARIO = ?").arg(tabla),
            {t.sucursal, codigo, t.numero});
}

inline void agregarTipo(EntornoPrueba& e, const QString& codigo, const QString& descripcion,
                        const QString& sistema = QStringLiteral("Contable")) {
    // The code goes in as given, without the padding that agregarTalonario applies.
    e.ejecutar(QStringLiteral("INSERT INTO VT_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA) VALUES (?, ?, ?)"),
               {codigo, descripcion, sistema});
}

inline void configurar(EntornoPrueba& e, const QString& clave, const QString& valor) {
    e.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', ?, ?)"),
               {clave, valor});
}

// A journal line with a voucher key, for the lookups of the numbering.
inline void agregarLineaDiario(EntornoPrueba& e, const QString& tc, const QString& sucursal,
                               const QString& numero, const QString& letra, int mes = 3, int asiento = 1,
                               int periodo = 1, const QString& tipoReg = QString(),
                               const QString& cuenta = QStringLiteral("1101")) {
    // Date, side, amount 10 and sequence 1 are fixed: this is a single debit line to be found by
    // key, not a balanced entry.
    e.ejecutar(
        QStringLiteral("INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], "
                       "IMPORTE, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES "
                       "(?, '2024-03-01', ?, ?, ?, ?, 'D', 10, 1, ?, ?, ?, ?)"),
        {cuenta, tc, sucursal, numero, letra, mes, asiento, periodo, tipoReg});
}

// The proposal as the balancing-entry window asks for it.
struct Propuesta {
    QString sucursal, numero, letra;
    bool permite = false;
};

inline Propuesta proponer(asientos::Numeracion& n, const QString& tc, const QString& unidad = {},
                          bool verificar = true) {
    Propuesta p;
    // The numbering fills branch, number, letter and permission through its reference parameters.
    n.Obtener_Nro_Comprobante(tc, p.sucursal, p.numero, p.letra, p.permite, verificar, unidad, false);
    return p;
}

}  // namespace trelvada::prueba
