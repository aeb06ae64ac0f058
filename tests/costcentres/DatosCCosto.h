/*
 * Supplies the data and the scripted window that the cost-centre tests run on. A fixture owns an
 * environment with database, session and dialogs; its constructor fixes the session values and
 * four centres, and tests add accounts and distributions through the helpers. Those helpers check
 * nothing against each other, so a test has to keep the codes matching. A second class takes the
 * place of the modal window: tests queue actions on it and a showing takes the oldest one.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "costcentres/ClsCCosto.h"
#include "costcentres/ModeloFrmConfirmaCCosto.h"
#include "costcentres/TextoCCosto.h"
#include "support/Entorno.h"

namespace trelvada::ccostos::prueba {

// The parse result is dereferenced unchecked, so the text must be a valid number written with a
// point, such as "399.50".
inline Moneda M(const char* texto) {
    return *Moneda::parsear(QString::fromLatin1(texto), QLatin1Char('.'), QChar());
}

// A test database with a few cost centres and accounts, and helpers to add distributions. Amounts
// and percentages are bound, never written into statement texts.
class BaseCCosto : public ::testing::Test {
  protected:
    // Two decimals are why amounts read back as "800.00" in cells and messages. TIT is the only
    // title centre, there so that its refusal can be tested.
    BaseCCosto() {
        auto& s = entorno.sesion();
        s.CantidadDecimales = QStringLiteral("2");
        s.PeriodoActual = 2024;
        s.UNegocioUsuario = QStringLiteral("   1");
        centro(QStringLiteral("ADM"), QStringLiteral("Administración"));
        centro(QStringLiteral("VEN"), QStringLiteral("Ventas"));
        centro(QStringLiteral("PRO"), QStringLiteral("Producción"));
        centro(QStringLiteral("TIT"), QStringLiteral("Gastos generales"), true);
    }

    core::Sesion& sesion() { return entorno.sesion(); }
    DialogosGuionados& dialogos() { return entorno.dialogos; }

    void centro(const QString& codigo, const QString& descripcion, bool titulo = false) {
        entorno.ejecutar(
            QStringLiteral("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION, Titulo) VALUES (?, ?, ?)"),
            {codigo, descripcion, titulo ? 1 : 0});
    }
    void cuenta(const QString& codigo, const QString& descripcion, const QVariant& ccDist = {},
                bool usaCCostos = false) {
        entorno.ejecutar(
            QStringLiteral(
                "INSERT INTO MA_CUENTAS (Codigo, Descripcion, CC_DIST, USACCOSTOS) VALUES (?, ?, ?, ?)"),
            {codigo, descripcion, ccDist, usaCCostos ? 1 : 0});
    }
    // The parameter porUnidad fills VARIABLEPORUD and hides the method of the same name inside
    // this body.
    void propia(const QString& cuenta, const QString& ccosto, const char* porcentaje, bool pide = true,
                const QVariant& porUnidad = 0) {
        entorno.ejecutar(
            QStringLiteral("INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, VARIABLEPORUD, "
                           "Pideconfirmacion) VALUES (?, ?, ?, ?, ?)"),
            {cuenta, ccosto, M(porcentaje).aVariant(), porUnidad, pide ? 1 : 0});
    }
    // Leaves VARIABLEPORUD alone; that flag goes in through propia. The unit is stored as given,
    // without padding, whereas the session's unit is "   1".
    void porUnidad(const QString& cuenta, const QString& unidad, const QString& ccosto,
                   const char* porcentaje) {
        entorno.ejecutar(
            QStringLiteral("INSERT INTO MA_CUENTASCCOSTO_UNEG (CODIGO, UNEGOCIO, CCOSTO, PORCENTAJE) "
                           "VALUES (?, ?, ?, ?)"),
            {cuenta, unidad, ccosto, M(porcentaje).aVariant()});
    }
    void tabla(const QString& codigo, const QString& nombre, const QString& ccosto, const char* porcentaje,
               const QVariant& pide = 0) {
        entorno.ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS_CCDIST (CODIGO, NOMBRE, CONCEPTO, CCOSTO, "
                                        "PORCENTAJE, PIDECONFIRMACION) VALUES (?, ?, ?, ?, ?, ?)"),
                         {codigo, nombre, QStringLiteral("Reparto"), ccosto, M(porcentaje).aVariant(), pide});
    }

    // The grid's rows as "line|code|description|percentage|amount".
    static QStringList filas(const ModeloFrmConfirmaCCosto& m) {
        QStringList r;
        // Row 0 is the header, so filas(m)[0] is grid row 1. Blank cells keep their separators: an
        // empty row reads "||||".
        for (int f = 1; f < m.FgCCosto.Rows(); ++f) {
            QStringList celdas;
            for (int c = 0; c < GrillaCCosto::kColumnas; ++c) celdas << m.FgCCosto.TextMatrix(f, c);
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }

    QStringList mensajes() const { return entorno.dialogos.textos(); }

    trelvada::prueba::EntornoPrueba entorno;
};

// Stands for the modal window: each showing runs the next queued action on the model (which
// must accept or cancel it) and records the title and the grid it was shown with.
class VentanaGuionada : public VentanaConfirmaCCosto {
  public:
    using Accion = std::function<void(ModeloFrmConfirmaCCosto&)>;

    void encolar(Accion a) { acciones_.push_back(std::move(a)); }
    void MostrarModal(ModeloFrmConfirmaCCosto& modelo) override {
        // Recorded before the action runs, so both lists also cover a showing without a script,
        // and the same index in each means the same showing.
        titulos << modelo.LblTitulo;
        contadores << ContadorSecuenciaCC;
        if (acciones_.empty()) {
            // ADD_FAILURE does not stop the test, so the model is cancelled to give the caller an
            // answer.
            ADD_FAILURE() << "el diálogo se mostró sin guion";
            modelo.CmdCancelar_Click();
            return;
        }
        // Taken off the queue before it runs, so an action that queues more or causes another
        // showing finds the queue already advanced.
        auto a = std::move(acciones_.front());
        acciones_.pop_front();
        a(modelo);
    }

    // Goes through the model's own checks, so a grid that fails them is not accepted by this
    // action.
    static Accion aceptar() {
        return [](ModeloFrmConfirmaCCosto& m) { m.cmdAceptar_Click(); };
    }
    static Accion cancelar() {
        return [](ModeloFrmConfirmaCCosto& m) { m.CmdCancelar_Click(); };
    }

    QStringList titulos;
    QList<int> contadores;

  private:
    std::deque<Accion> acciones_;
};

}  // namespace trelvada::ccostos::prueba
