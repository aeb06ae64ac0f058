/*
 * Gives the reload and refresh tests a common starting point: reconciliation 7 of account 1110
 * with January and February 2024 as its date ranges. Tests describe rows as small structs, naming
 * just the fields that matter, and the fixture inserts them into the ledger, the left table or the
 * right table. After a load, what the lists show is read by row ID, and what is stored is read
 * straight from the tables. Mode, check box and stored rows have to be in place before the load is
 * called.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/ClsUtilidades.h"
#include "reconciliation/loading/Mensajes.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/loading/RefrescoBanco.h"
#include "reconciliation/loading/RefrescoCuenta.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion::prueba_recarga {

// One MV_ASIENTOS line of account 1110; the key is (1110, secuencia, 1, 10, 2024, "A").
struct Linea {
    int secuencia = 1;
    QString dh = QStringLiteral("D");
    // Given without sign; dh carries it. An H line of 200 matches a stored left amount of -200.
    double importe = 100;
    QString fecha = QStringLiteral("2024-01-10");
    QVariant tc = QStringLiteral("FC");
    QVariant letra = QStringLiteral("A");
    QVariant nroBanco = QVariant();
};

// One stored line of reconciliation `numero` with the key of ledger line `secuencia`.
struct Guardada {
    qint64 id = 1;
    int secuencia = 1;
    QVariant importe = 100.0;
    QVariant conciliado = 0;
    // The partner's ID between bars, such as |11|.
    QVariant vinculo = QStringLiteral("");
    // Written plainly here; the insert helpers pad it.
    QString numero = QStringLiteral("7");
    QVariant tc = QStringLiteral("FC");
    // Branch 0001, number 00000123 and letter A joined, which is the voucher that asiento()
    // inserts by default.
    QString idComprobante = QStringLiteral("000100000123A");
    QString comprobante = QStringLiteral("CHQ");
};

class RecargaPrueba : public ::testing::Test {
  protected:
    RecargaPrueba() : m(entorno.sesion()) {
        entorno.sesion().CantidadDecimales = QStringLiteral("2");
        aviso.intervaloMs = 0;
        caja("IdConciliacion", "7");
        caja("Fecha", "15/03/2024");
        caja("CUENTA", "1110");
        caja("FechaD", "01/01/2024");
        caja("FechaH", "31/01/2024");
        caja("FechaD2", "01/02/2024");
        caja("FechaH2", "29/02/2024");
    }

    void caja(const char* campo, const QString& texto) {
        m.TxtFields.fijarTexto(QString::fromLatin1(campo), texto);
    }
    // Stored numbers are 15 characters wide, so queries and inserts must use this form; a bare 7
    // would not match.
    static QString numero(const QString& n) { return ClsUtilidades::CodigoAncho(n, 15); }

    void modo(const char* modo) { m.ModoConciliacion = QString::fromLatin1(modo); }
    void verConciliados(bool ver) { m.fijarValor(ctl::ChkConciliados, ver); }
    void cabecera(const QString& n, const QString& tipo) {
        entorno.ejecutar(
            "INSERT INTO MV_CONCILIACION_CAB (Idconciliacion, TIPO, Cuenta, Finalizada) VALUES (?, ?, "
            "'1110', 0)",
            {numero(n), tipo});
    }

    // The bound values must keep the order of the question marks. Since the rest of the key is
    // fixed, secuencia alone tells two lines apart.
    void asiento(const Linea& a) {
        entorno.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], "
            "IMPORTE, "
            "Detalle, NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) "
            "VALUES ('1110', ?, NULL, ?, '0001', '00000123', ?, ?, ?, 'Detalle', ?, ?, 1, 10, 2024, 'A')",
            {a.fecha, a.tc, a.letra, a.dh, ::trelvada::prueba::importe(a.importe), a.nroBanco, a.secuencia});
    }

    // Account, month, entry, period and type repeat the constants of asiento(), so a row belongs
    // to the ledger line with the same secuencia. The date also equals the default date of Linea.
    void izquierda(const Guardada& g) {
        entorno.ejecutar(
            "INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO "
            "ASIENTO], "
            "PERIODO, TIPO_REG, FECHAMOV, VENCIMIENTO, TC, IDCOMPROBANTE, COMPROBANTE, IMPORTE, CONCEPTO, "
            "IDCONCAUX, "
            "CONCILIADO, CONCILIADOCON) VALUES (?, ?, '1110', ?, 1, 10, 2024, 'A', '2024-01-10', NULL, ?, ?, "
            "?, ?, "
            "'Guardada', NULL, ?, ?)",
            {g.id, numero(g.numero), g.secuencia, g.tc, g.idComprobante, g.comprobante,
             ::trelvada::prueba::importe(g.importe), g.conciliado, g.vinculo});
    }

    // Takes the same struct as izquierda(), but the column order differs: here the voucher ID is
    // bound before tc. The fixed date, 5 February, lies in the second range.
    void derecha(const Guardada& g) {
        entorno.ejecutar(
            "INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO "
            "ASIENTO], "
            "PERIODO, TIPO_REG, IDCOMPROBANTE, FechaMov, Vencimiento, Tc, Comprobante, Importe, Concepto, "
            "CONCILIADO, "
            "CONCILIA) VALUES (?, ?, '1110', ?, 1, 10, 2024, 'A', ?, '2024-02-05', NULL, ?, ?, ?, "
            "'Extracto', ?, ?)",
            {g.id, numero(g.numero), g.secuencia, g.idComprobante, g.tc, g.comprobante,
             ::trelvada::prueba::importe(g.importe), g.conciliado, g.vinculo});
    }

    // The row of a list whose ID cell is `id`; -1 when none.
    static qint64 fila(const ListaConciliacion& l, qint64 id) {
        for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
            if (l.id(i) == id) return i;
        return -1;
    }
    // A row that is not listed gives a marker text, so the comparison fails readably instead of
    // reading position -1.
    static QString celda(const ListaConciliacion& l, qint64 id, int columna) {
        const qint64 i = fila(l, id);
        return i < 0 ? QStringLiteral("<sin fila>") : l.texto(i, columna);
    }

    // The change summaries shown so far.
    QStringList resumenes() const {
        QStringList r;
        // Selected by title, which leaves out dialogs shown under other titles.
        for (const auto& reg : entorno.dialogos.registros())
            if (reg.titulo == mensajes::kAvisoUsuario) r << reg.texto;
        return r;
    }
    // Built with the program's own message function, so tests depend on the three counts and not
    // on the wording.
    static QString resumen(int nuevos, int modificados, int eliminados) {
        return mensajes::resumenCambios(nuevos, modificados, eliminados);
    }

    // The column name goes into the SQL text because a placeholder can stand only for a value; the
    // ID is bound.
    QVariant izq(qint64 id, const char* columna) {
        return entorno.valor(
            QStringLiteral("SELECT %1 FROM MV_CONCILIACION WHERE ID = ?").arg(QLatin1String(columna)), {id});
    }
    QVariant der(qint64 id, const char* columna) {
        return entorno.valor(
            QStringLiteral("SELECT %1 FROM MV_CONCILIACION_AUX WHERE ID = ?").arg(QLatin1String(columna)),
            {id});
    }

    // Keep this before m: members are constructed in order of declaration, and m needs the
    // session. Destruction runs in reverse, so the environment also outlives the model.
    prueba::EntornoPrueba entorno;
    ModeloTrelvada m;
    sesion::Dll_Display aviso;
};

}  // namespace trelvada::conciliacion::prueba_recarga
