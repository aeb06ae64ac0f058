#pragma once

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <memory>

#include "correction/ModeloFrmModificaAsientos.h"
#include "platform/Moneda.h"
#include "session/Dll_Display.h"
#include "support/Entorno.h"

namespace trelvada::prueba {

// One journal line as the fixtures write it; every field has a value that fits a plain sale.
struct LineaPrueba {
    QString cuenta;
    QString debeHaber = QStringLiteral("D");
    const char* importe = "100";
    int secuencia = 1;
    QString tc = QStringLiteral("FCC");
    QString sucursal = QStringLiteral("0001");
    QString numero = QStringLiteral("00000123");
    QString letra = QStringLiteral("A");
    QString fecha = QStringLiteral("2024-03-15");
    int mesOperativo = 3;
    int numeroAsiento = 10;
    int periodo = 2024;
    QString tipoReg = QStringLiteral("A");
    QString detalle = QStringLiteral("Factura de compra");
    QString unegocio = QStringLiteral("   1");
    QString usuario = QStringLiteral("ana");
    QVariant presentacion;  // tj_presentacion
    QString cabNombre;      // VAT book name; empty for no VAT data
};

// A line of the account with the defaults, changed by `ajustar`.
inline LineaPrueba linea(const QString& cuenta, const std::function<void(LineaPrueba&)>& ajustar = {}) {
    LineaPrueba l;
    l.cuenta = cuenta;
    if (ajustar) ajustar(l);
    return l;
}

inline void agregarCuenta(EntornoPrueba& e, const QString& codigo, const QString& descripcion,
                          const QVariant& tipoVista = {}, const QVariant& medio = {}, int titulo = 0,
                          const QVariant& opcional = {}) {
    e.ejecutar(
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, "
                       "TipoVista) VALUES (?, ?, ?, ?, ?, ?)"),
        {codigo, opcional, descripcion, titulo, medio, tipoVista});
}

inline void agregarLinea(EntornoPrueba& e, const LineaPrueba& l) {
    const Moneda importe =
        *Moneda::parsear(QString::fromLatin1(l.importe), QLatin1Char('.'), QLatin1Char(','));
    e.ejecutar(
        QStringLiteral(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
            "Detalle, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, UNEGOCIO, "
            "USUARIO_LOGEADO, tj_presentacion, CABNOMBRE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, "
            "?, ?, ?)"),
        {l.cuenta, l.fecha, l.tc, l.sucursal, l.numero, l.letra, l.debeHaber, importe.aVariant(), l.detalle,
         l.secuencia, l.mesOperativo, l.numeroAsiento, l.periodo, l.tipoReg, l.unegocio, l.usuario,
         l.presentacion, l.cabNombre.isEmpty() ? QVariant() : QVariant(l.cabNombre)});
}

// A trigger on the test database (its body holds ";", so it goes in one piece).
inline void disparador(EntornoPrueba& e, const QString& sql) {
    QSqlQuery q(e.datos().base());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
}

// The chart the correction tests use: two editable accounts, a card account, an account with an
// optional code, and the accounts every cell rule refuses.
inline void cuentasCorreccion(EntornoPrueba& e) {
    agregarCuenta(e, QStringLiteral("1110"), QStringLiteral("Caja"), {}, QStringLiteral("EF"));
    agregarCuenta(e, QStringLiteral("2110"), QStringLiteral("Proveedores varios"));
    agregarCuenta(e, QStringLiteral("1120"), QStringLiteral("Tarjeta Visa"), {}, QStringLiteral("TJ"));
    agregarCuenta(e, QStringLiteral("1130"), QStringLiteral("Banco"), {}, QStringLiteral("DB"), 0,
                  QStringLiteral("BCO"));
    agregarCuenta(e, QStringLiteral("1000"), QStringLiteral("Activo"), {}, {}, 1);
    agregarCuenta(e, QStringLiteral("1310"), QStringLiteral("Cliente Uno"), QStringLiteral("CL"));
    agregarCuenta(e, QStringLiteral("2310"), QStringLiteral("Proveedor Uno"), QStringLiteral("PR"));
    agregarCuenta(e, QStringLiteral("1140"), QStringLiteral("Valores a depositar"), {}, QStringLiteral("CH"));
}

// The voucher FCC 0001-00000123 A of 15/03/2024 with two lines: 1110 debit 100, 2110 credit 100.
inline void comprobanteDosLineas(EntornoPrueba& e) {
    agregarLinea(e, linea(QStringLiteral("1110")));
    agregarLinea(e, linea(QStringLiteral("2110"), [&](LineaPrueba& l) {
                     l.debeHaber = QStringLiteral("H");
                     l.secuencia = 2;
                 }));
}

// A company with the chart above, amounts of 2 decimals and the two-line voucher.
class BaseCorreccion : public ::testing::Test {
  protected:
    using Modelo = correccion::ModeloFrmModificaAsientos;

    BaseCorreccion() {
        e.sesion().CantidadDecimales = QStringLiteral("2");
        cuentasCorreccion(e);
        comprobanteDosLineas(e);
    }

    // The window as the reconciliation window opens it for the two-line voucher.
    std::unique_ptr<Modelo> interno(const QString& fecha = QStringLiteral("15/03/2024")) {
        auto m = std::make_unique<Modelo>(e.sesion(), aviso);
        m->AbrirInterno(QStringLiteral("FCC"), QStringLiteral("0001"), QStringLiteral("00000123"),
                        QStringLiteral("A"), fecha);
        return m;
    }
    // The window on its own, loaded, with no query run.
    std::unique_ptr<Modelo> solo() {
        auto m = std::make_unique<Modelo>(e.sesion(), aviso);
        m->Form_Load();
        return m;
    }

    // The stored value of a column of the line with the given account and sequence.
    QVariant columna(const QString& nombre, int secuencia) {
        return e.valor(QStringLiteral("SELECT %1 FROM MV_ASIENTOS WHERE SECUENCIA = ?").arg(nombre),
                       {secuencia});
    }

    EntornoPrueba e;
    sesion::Dll_Display aviso;
};

}  // namespace trelvada::prueba
