/*
 * Sets up tests of the loading code: reconciliation 7 of account 1110, with January and February
 * 2024 as its two date ranges. The view and the notice point at each other, so each update that
 * reaches the view can record text and press abort from inside a running load. Tests insert ledger
 * lines first and then run the load against the model.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "reconciliation/loading/ComandosCarga.h"
#include "reconciliation/loading/MotorCarga.h"
#include "session/Dll_Display.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion::prueba_carga {

// A notice view that lets a test press the abort button at an exact update, and records line 3.
struct VistaPrueba : sesion::VistaAviso {
    sesion::Dll_Display* aviso = nullptr;
    int actualizaciones = 0;
    QList<int> presionarEn;  // update numbers (from 1) at which the button is pressed
    QStringList lineas3;
    void mostrar(bool) override {}
    void ocultar() override {}
    void actualizar() override {
        // Counted before the check, so the first update is number 1: with presionarEn = {2} the
        // second call cancels.
        ++actualizaciones;
        lineas3 << aviso->linea(2);
        if (presionarEn.contains(actualizaciones)) aviso->Cancelar();
    }
    void fijarSiempreVisible(bool) override {}
};

struct Asiento {
    QString cuenta = QStringLiteral("1110");
    QString fecha = QStringLiteral("2024-01-10");
    QString dh = QStringLiteral("D");
    double importe = 100;
    int secuencia = 1;
    QVariant letra = QStringLiteral("A");
    QVariant nroBanco = QVariant();
    QString detalle = QStringLiteral("Detalle");
    QVariant vencimiento = QStringLiteral("2024-02-10");
    int asiento = 10;
    QString tipoReg = QStringLiteral("A");
};

// The header's validation for the loads: passes unless the test says otherwise.
struct CabeceraDePrueba : ValidacionCabecera {
    // While unset, DatosValidos() returns true; calling an empty std::function would throw.
    std::function<bool()> validar;
    bool DatosValidos() override { return validar ? validar() : true; }
};

class PruebaCarga : public ::testing::Test {
  protected:
    PruebaCarga() : m(entorno.sesion()) {
        entorno.sesion().CantidadDecimales = QStringLiteral("2");
        vista.aviso = &aviso;
        aviso.fijarVista(&vista);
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
    // Here fila is a position in the list, not a row ID.
    QString celda(const ListaConciliacion& l, qint64 fila, int col) { return l.texto(fila, col); }

    // Values bind by position, so the list must follow the order of the question marks. Month 1
    // and period 2024 are fixed; lines differ in key through cuenta, secuencia, asiento or
    // tipoReg.
    void asiento(const Asiento& a) {
        entorno.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], "
            "IMPORTE, "
            "Detalle, NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) "
            "VALUES (?, ?, ?, 'FC', '0001', '00000123', ?, ?, ?, ?, ?, ?, 1, ?, 2024, ?)",
            {a.cuenta, a.fecha, a.vencimiento, a.letra, a.dh, ::trelvada::prueba::importe(a.importe),
             a.detalle, a.nroBanco, a.secuencia, a.asiento, a.tipoReg});
    }

    // Must stay declared before m, which is constructed from its session.
    prueba::EntornoPrueba entorno;
    ModeloTrelvada m;
    CabeceraDePrueba cabecera;
    sesion::Dll_Display aviso;
    VistaPrueba vista;
};

}  // namespace trelvada::conciliacion::prueba_carga
