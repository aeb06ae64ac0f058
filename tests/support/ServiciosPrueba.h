/*
 * Lets a test run the window routines against one model while noting what they asked for. The
 * overrides that stand for a routine append a name to llamadas before anything runs, so a call
 * nested in another appears after it. Replacements are looked at on each call, so a test can set
 * or clear them between steps. The gates, the row selection and the witness report add no name to
 * llamadas.
 */
#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "import/ConfigImportacion.h"
#include "reconciliation/loading/ComandosCarga.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/window/ReporteTestigo.h"
#include "reconciliation/window/ServiciosTrelvada.h"
#include "session/Dll_Display.h"

namespace trelvada::prueba {

// The window routines' services for tests of those routines: every call is recorded by name, in
// order; each then runs the program's own routine unless the test replaced it.
class ServiciosPrueba : public conciliacion::ServiciosTrelvada {
  public:
    // Both are kept by reference and must outlive this object.
    ServiciosPrueba(conciliacion::ModeloTrelvada& m, sesion::Dll_Display& aviso) : m_(m), aviso_(aviso) {}

    QStringList llamadas;
    std::vector<bool> cargas;                          // CargarConciliacion's argument, per call
    std::vector<conciliacion::DatosTestigo> impresos;  // every witness report
    // Index 0 is the left list and 1 the right; -1 stays until the test sets a row.
    qint64 seleccion[2] = {-1, -1};                    // the selected row of each list

    // Replacements; empty: the program's routine runs.
    std::function<void()> iniciar, leerConfig, recuperar, periodo, actualizar;
    std::function<void(bool)> cargar;

    // The routine of its own is empty: without a replacement, starting leaves just the record.
    void IniciarAplicacion() override {
        llamar("iniciar", iniciar, [] {});
    }
    void PrepararVentana() override { llamadas << QStringLiteral("preparar"); }
    void CalcularTotales() override {
        llamadas << QStringLiteral("totales");
        conciliacion::CalcularTotales(m_);
    }
    void MostrarSaldos() override {
        llamadas << QStringLiteral("saldos");
        conciliacion::MostrarSaldos(m_);
    }
    void RefrescarIconos() override {
        llamadas << QStringLiteral("iconos");
        conciliacion::RefrescarIconos(m_);
    }
    void ActualizarDatos() override {
        llamar("actualizar", actualizar, [this] { conciliacion::ActualizarDatos(m_); });
    }
    void LeerConfigImportacion() override {
        llamar("config", leerConfig, [this] { importacion::LeerConfigImportacion(m_); });
    }
    void RecuperarNoConciliados() override {
        llamar("recuperar", recuperar, [this] { conciliacion::RecuperarNoConciliados(m_); });
    }
    void PeriodoPorDefecto() override {
        llamar("periodo", periodo, [this] { conciliacion::PeriodoPorDefecto(m_); });
    }
    // Written out instead of going through llamar, because the replacement takes the argument.
    // That argument is stored before the load, so it is there even when the load throws.
    void CargarConciliacion(bool soloLadoDerecho) override {
        llamadas << QStringLiteral("cargar");
        cargas.push_back(soloLadoDerecho);
        if (cargar)
            cargar(soloLadoDerecho);
        else
            conciliacion::CargarConciliacion(m_, aviso_, soloLadoDerecho);
    }
    // The unsaved-work gates: let through unless the test answers for them.
    std::function<bool()> sinGrabar;
    // It gets the number the routine asked about, and its answer is returned unchanged.
    std::function<bool(const QString&)> otroNumero;
    bool PuertaSinGrabar() override { return !sinGrabar || sinGrabar(); }
    bool DejarAbierta(const QString& numero) override { return !otroNumero || otroNumero(numero); }
    qint64 filaSeleccionada(conciliacion::Lado lado) override {
        return seleccion[lado == conciliacion::Lado::Izquierda ? 0 : 1];
    }
    void ImprimirTestigo(const conciliacion::DatosTestigo& datos) override { impresos.push_back(datos); }

  private:
    // Exactly one of the two functions runs, and propio must not be empty, as it is called without
    // a check.
    void llamar(const char* nombre, const std::function<void()>& reemplazo,
                const std::function<void()>& propio) {
        llamadas << QString::fromLatin1(nombre);
        if (reemplazo)
            reemplazo();
        else
            propio();
    }

    conciliacion::ModeloTrelvada& m_;
    sesion::Dll_Display& aviso_;
};

}  // namespace trelvada::prueba
