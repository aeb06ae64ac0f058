#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "DatosComprobantes.h"
#include "entries/ModeloFrmConciliacion.h"

namespace trelvada::prueba {

// A company ready for a balancing entry: the voucher type "CBCR" with one talonario (branch 1,
// next number 100), a bank account 1101, a contra account 4101 (optional code "GB"), a heading
// account, operating dates and fiscal period 5 for 2024, the user "ana" of unit "   1".
class BaseAsiento : public ::testing::Test {
  protected:
    using Modelo = asientos::ModeloFrmConciliacion;

    BaseAsiento() {
        e.sesion().UsuarioActual = QStringLiteral("ana");
        e.sesion().CajaActual = QStringLiteral("1");
        agregarTipo(e, QStringLiteral("CBCR"), QStringLiteral("Credito bancario"));
        agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) { t.ultimo = 100; }));
        e.ejecutar(QStringLiteral(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago) VALUES "
            "('1101', NULL, 'Banco Nacion', 0, 'DB'), ('1102', NULL, 'Caja', 0, ''), "
            "('4101', 'GB', 'Gastos bancarios', 0, NULL), ('4000', NULL, 'Gastos', 1, NULL)"));
        configurar(e, QStringLiteral("FECHAOPERDESDE"), QStringLiteral("01/01/2024"));
        configurar(e, QStringLiteral("FECHAOPERHASTA"), QStringLiteral("31/12/2024"));
        e.ejecutar(
            QStringLiteral("INSERT INTO MV_EJERCICIOS (Periodo, [FECHA DESDE], [FECHA HASTA]) VALUES (5, "
                           "'2024-01-01', '2024-12-31')"));
        e.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, UNegocio) VALUES ('ana', '   1')"));
        e.ejecutar(QStringLiteral(
            "INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES "
            "('   1', 'Casa central'), ('A002', 'Anexo dos'), ('A001', 'Anexo uno'), ('B001', 'Otra')"));
    }

    // The window as the right list opens it: amount 500 (the main window's difference is -500).
    std::unique_ptr<Modelo> abrir(Moneda diferencia = Moneda::desdeEntero(-500)) {
        auto m = std::make_unique<Modelo>(
            e.sesion(), numeracion, asientos::ContextoPrincipal{QStringLiteral("15/03/2024"), diferencia});
        m->TC_DEFAULT = QStringLiteral("CBCR");
        m->Cargar();
        m->TxtFields.fijarTexto(Modelo::kCuenta, QStringLiteral("1101"));
        m->TxtFields.fijarTexto(Modelo::kFecha, QStringLiteral("14/03/2024"));
        m->TxtFields.fijarTexto(Modelo::kCuentaContra, QStringLiteral("4101"));
        return m;
    }

    qint64 lineas(const QString& condicion = {}, const QVariantList& valores = {}) {
        return e.contar(QStringLiteral("MV_ASIENTOS"), condicion, valores);
    }

    EntornoPrueba e;
    asientos::Numeracion numeracion{e.sesion()};
};

}  // namespace trelvada::prueba
