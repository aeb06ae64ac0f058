#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "VentanaTrelvada.h"
#include "reconciliation/window/ReporteTestigo.h"

namespace trelvada::prueba {

// The program's reconciliation window, offscreen, over a test's session: the start-up is taken as
// done, and the modal windows its commands open are answered by the test (the balancing-entry
// window, the manual-movement window, the correction window, the pop-up menus); the witness
// reports are kept instead of shown. Any other modal window (the source window) is handed to
// `alDialogo` once it shows; by default the person closes it. With `puertaQuitada`, that one gate of
// that one command is not passed.
class VentanaDePrueba : public VentanaTrelvada {
  public:
    VentanaDePrueba(core::Sesion& sesion, sesion::Dll_Display& aviso)
        : VentanaTrelvada(sesion, aviso, [this](conciliacion::Comando c) {
              return puertaQuitada && puertaQuitada->first == c ? conciliacion::Puertas(puertaQuitada->second)
                                                                : conciliacion::Puertas();
          }) {
        vigia_.setInterval(20);
        QObject::connect(&vigia_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == atendido_) return;
            atendido_ = w;
            ++dialogos;
            alDialogo(w);
        });
        vigia_.start();
    }

    std::function<void(QWidget*)> alDialogo = [](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    };

    std::optional<std::pair<conciliacion::Comando, conciliacion::Puerta>> puertaQuitada;
    int dialogos = 0;  // modal windows shown (the source window, the manual-movement window, ...)
    std::vector<conciliacion::DatosTestigo> testigos;
    std::vector<conciliacion::ComprobanteFila> correcciones;
    QStringList menus;  // the pop-up menus shown
    QString eleccion;   // the item the person clicks in them; empty: closes without a choice
    std::function<void(asientos::ModeloFrmConciliacion&)> alAsiento = [](asientos::ModeloFrmConciliacion&) {};
    std::function<void(importacion::DatosManual&)> alManual = [](importacion::DatosManual&) {};
    std::function<void(const conciliacion::ComprobanteFila&)> alCorregir =
        [](const conciliacion::ComprobanteFila&) {};

    bool IniciarAplicacion() override { return true; }
    void ImprimirTestigo(const conciliacion::DatosTestigo& datos) override { testigos.push_back(datos); }
    void ModificarAsientos(const conciliacion::ComprobanteFila& c) override {
        correcciones.push_back(c);
        alCorregir(c);
    }
    void mostrarMenu(sesion::FrmMenus& holder, const QString& nombre) override {
        menus << nombre;
        if (!eleccion.isEmpty()) holder.Clic(eleccion);
    }
    void mostrarDatosManual(importacion::DatosManual& datos) override {
        ++dialogos;
        alManual(datos);
    }
    void mostrarVentana(asientos::ModeloFrmConciliacion& v) override { alAsiento(v); }

  private:
    QTimer vigia_;
    QPointer<QWidget> atendido_;
};

}  // namespace trelvada::prueba
