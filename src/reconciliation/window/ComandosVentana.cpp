/*
 * Answers which command a toolbar word or caption means and whether it can be used now, all from
 * the rows of kComandos. A row may carry a first-bar button, a control and a second-bar caption,
 * and each function skips the rows lacking the part it needs.
 */
#include "reconciliation/window/ComandosVentana.h"

#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

std::optional<Comando> ComandoBarra1(const QString& palabra) {
    for (const FilaComando& f : kComandos)
        if (f.boton && palabra.compare(UtilVoxEstado::comando(*f.boton), Qt::CaseInsensitive) == 0)
            return f.comando;
    // Case is ignored and the first matching row wins; an unknown word gives no command.
    return std::nullopt;
}

std::optional<Comando> ComandoBarra2(const QString& caption) {
    for (const FilaComando& f : kComandos)
        if (f.caption && caption.compare(QLatin1String(f.caption), Qt::CaseInsensitive) == 0)
            return f.comando;
    return std::nullopt;
}

bool DelModo(const ModeloTrelvada& m, Comando c) {
    return !filaDe(c).soloBanco || m.banco();
}

bool Disponible(const ModeloTrelvada& m, Comando c) {
    const FilaComando& f = filaDe(c);
    if (!DelModo(m, c)) return false;
    // A row with a button is judged by it alone, even if it also has a control; a row with neither
    // is available whenever its mode fits.
    if (f.boton) return m.UtilVox1.habilitado(*f.boton);
    return !f.control || m.habilitado(*f.control);
}

bool ControlSoloDeBanco(const QString& control) {
    for (const FilaComando& f : kComandos)
        if (f.soloBanco && f.control && *f.control == control) return true;
    return false;
}

// With soloLectura false the same rows are enabled again, whatever their state was before.
void GrisarSoloLectura(ModeloTrelvada& m, bool soloLectura) {
    for (const FilaComando& f : kComandos) {
        if (!f.grisSoloLectura) continue;
        if (f.boton) m.UtilVox1.habilitar(*f.boton, !soloLectura);
        if (f.control) m.habilitar(*f.control, !soloLectura);
    }
}

void CrearBarra2(ModeloTrelvada& m) {
    m.UtilVox2.LimpiarBotones();
    int clave = 0;
    for (const FilaComando& f : kComandos) {
        if (!f.caption) continue;
        // The key counts captioned rows only: if the first and third rows have captions, they get
        // "1" and "2".
        m.UtilVox2.AgregarBoton(QString::number(++clave), QLatin1String(f.caption), f.imagen,
                                QLatin1String(f.ayuda));
        if (f.control) ReflejarEnBarra2(m, *f.control);
    }
    m.UtilVox2.AplicarBotones();
}

void ReflejarEnBarra2(ModeloTrelvada& m, const QString& control) {
    for (const FilaComando& f : kComandos)
        if (f.caption && f.control && *f.control == control)
            m.UtilVox2.habilitarPropio(QLatin1String(f.caption), m.habilitado(control));
}

}  // namespace trelvada::conciliacion
