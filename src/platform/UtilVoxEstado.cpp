/*
 * Keeps the state of a toolbar, with enable flags for the standard buttons and a list of custom
 * ones, and turns presses and keys into ClickBoton signals. A bound key goes from ProcesarTecla to
 * Presionar, which checks the enable flag before it raises the command word. Listeners learn of
 * state changes through cambiado; adding a custom button is silent, so a rebuilt set is announced
 * by LimpiarBotones and then by AplicarBotones.
 */
#include "platform/UtilVoxEstado.h"

namespace trelvada {

namespace {
// Rows of kDatos are read by the numeric value of BotonUtilVox, so both must keep the same order:
// Grabar is 2 and finds the F2 row.
struct DatosBoton {
    const char* comando;
    const char* caption;
    int tecla;  // Qt key code, 0 = none
    const char* atajo;
};
// Key bindings follow the suite's data-entry windows: F2 saves, F5 looks up, Esc cancels.
constexpr DatosBoton kDatos[kBotonesUtilVox] = {
    {"NUEVO", "Nuevo", Qt::Key_F3, "F3"},
    {"BORRAR", "Borrar", Qt::Key_F4, "F4"},
    {"GRABAR", "Grabar", Qt::Key_F2, "F2"},
    {"CONSULTAR", "Consultar", Qt::Key_F5, "F5"},
    {"REPORTE", "Reporte", Qt::Key_F6, "F6"},
    {"PLANILLA", "Planilla", Qt::Key_F7, "F7"},
    {"CANCELAR", "Cancelar", Qt::Key_Escape, "Esc"},
    {"CERRAR", "Cerrar", Qt::Key_F10, "F10"},
};
}  // namespace

UtilVoxEstado::UtilVoxEstado(QObject* padre) : QObject(padre) {
    for (bool& h : habilitados_) h = true;
}

QString UtilVoxEstado::comando(BotonUtilVox boton) {
    return QString::fromLatin1(kDatos[static_cast<int>(boton)].comando);
}
QString UtilVoxEstado::caption(BotonUtilVox boton) {
    return QString::fromLatin1(kDatos[static_cast<int>(boton)].caption);
}
QString UtilVoxEstado::atajo(BotonUtilVox boton) {
    return QString::fromLatin1(kDatos[static_cast<int>(boton)].atajo);
}

void UtilVoxEstado::habilitar(BotonUtilVox boton, bool valor) {
    bool& h = habilitados_[static_cast<int>(boton)];
    if (h == valor) return;
    h = valor;
    emit cambiado();
}

void UtilVoxEstado::LimpiarBotones() {
    botones_.clear();
    aplicados_ = false;
    emit cambiado();
}

void UtilVoxEstado::AgregarBoton(const QString& clave, const QString& caption, int imagen,
                                 const QString& tooltip) {
    // The enabled flag is left at its default, so a new button starts enabled.
    botones_.push_back({clave, caption, imagen, tooltip});
}

void UtilVoxEstado::AplicarBotones() {
    aplicados_ = true;
    emit cambiado();
}

void UtilVoxEstado::Presionar(BotonUtilVox boton) {
    if (!habilitado(boton)) return;
    emit ClickBoton(comando(boton));
}

void UtilVoxEstado::habilitarPropio(const QString& caption, bool valor) {
    for (auto& b : botones_)
        if (b.caption.compare(caption, Qt::CaseInsensitive) == 0 && b.habilitado != valor) {
            b.habilitado = valor;
            emit cambiado();
        }
}

// Looks up by exact key and stops at the first match, unlike habilitarPropio, which goes by
// caption and changes every match.
void UtilVoxEstado::PresionarPropio(const QString& clave) {
    for (const auto& b : botones_)
        if (b.clave == clave) {
            if (b.habilitado) emit ClickBoton(b.caption);
            return;
        }
}

void UtilVoxEstado::ProcesarTecla(int& codigoTecla, int modificadores) {
    // Shift is not tested here, so Shift+F2 still counts as F2.
    if (modificadores & (Qt::ControlModifier | Qt::AltModifier)) return;
    for (int i = 0; i < kBotonesUtilVox; ++i) {
        if (kDatos[i].tecla == 0 || kDatos[i].tecla != codigoTecla) continue;
        const auto boton = static_cast<BotonUtilVox>(i);
        const bool deSalida = boton == BotonUtilVox::Cancelar || boton == BotonUtilVox::Cerrar;
        // Returning before the code is zeroed leaves the key to the caller: with Grabar disabled,
        // F2 stays F2.
        if (!botonesEstandar || !habilitado(boton) || (deSalida && !teclasDeSalida)) return;
        codigoTecla = 0;
        Presionar(boton);
        return;
    }
}

}  // namespace trelvada
