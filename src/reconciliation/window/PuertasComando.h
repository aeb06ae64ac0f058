#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "reconciliation/window/ComandosVentana.h"
#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

// The gates left out of a command's declaration: none in the program. A test hands in one command's
// gate to show that some walk of that gate's rule then fails.
using PuertasOmitidas = std::function<Puertas(Comando)>;

// The gates of the window's commands: the one place where each rule several commands share is
// checked (see Puerta and puertasDe). A command passes the gates it declares, in a fixed order —
// an open reconciliation, read-only, the period, the number's owner (its lock, the first write),
// unsaved work (which may save) — and runs only when every one let it; while it runs, each
// transaction it begins confirms the number's owner first when it declared that gate.
class PuertasComando {
  public:
    // `grabarAbierta`: GRABAR's save with the reconciliation left open (ComandosTrelvada::
    // GrabarAbierta), which the unsaved-work gate runs when the person answers Sí; `descartar`: the
    // lists' unsaved marks dropped (DescartarSinGrabar), when the person answers No; `omitidas`:
    // the gates a command does not pass.
    PuertasComando(ModeloTrelvada& modelo, std::function<bool()> grabarAbierta,
                   std::function<void()> descartar = {}, PuertasOmitidas omitidas = {});

    // Passes the gates, then runs `cuerpo`; false when a gate refused (told to the person, nothing
    // run, nothing written by the gates). `confirmar`: the command's own question, asked after the
    // reads and before the unsaved-work gate; false declines the command.
    bool pasar(Puertas puertas, const std::function<void()>& cuerpo,
               const std::function<bool()>& confirmar = {});
    // The same with the gates command `c` declares.
    bool pasar(Comando c, const std::function<void()>& cuerpo, const std::function<bool()>& confirmar = {}) {
        return pasar(puertasDe(c), cuerpo, confirmar);
    }

    // The gates command `c` passes: those it declares but the ones left out of it.
    Puertas puertasDe(Comando c) const;

    // An open reconciliation: refuses (told) when none is being worked on (ModeloTrelvada::Abierta).
    bool abierta();
    // Read-only: refuses (told) while the open reconciliation is finalized or the database takes no
    // writes.
    bool escritura();
    // The number's owner: refuses, naming the owner, while another owner holds the window's number
    // (NumeroDeLaVentana); else, when the lists hold it, takes its lock again when nobody holds it
    // (NumeroPropio). A number not loaded yet is only tested: a command refused later leaves no
    // lock behind, and each of its transactions (or a first load, see NumeroPropio) takes it.
    bool dueno();
    // The period: PeriodosEnOrden.
    bool periodo();
    // Unsaved work: with a row of either list holding a check or link its stored row does not, asks
    // "¿Grabar los cambios de la conciliación N?". Sí saves it through GRABAR's gates and keeps the
    // reconciliation open; No drops it first, so the command acts on what is stored; Cancelar (or a
    // save that did not complete) refuses the command. True when the command may go on. Nothing unsaved: no
    // question.
    bool sinGrabar();
    // The number box moved to `numero` while the window works on another reconciliation: its
    // unsaved work is asked about (sinGrabar); when the person goes on, the window leaves it (its
    // lock released, the window reset) and `numero` stands in the box. False (nothing changed) when
    // the person kept it. True at once when no reconciliation is open.
    bool dejarAbierta(const QString& numero);

    // False: the owner gate says nothing before the command runs, and only the guard each of its
    // transactions runs first stops its writes (tests of that guard turn it off).
    bool avisoPrevioDelDueno = true;

    // Runs `cuerpo` with the owner's guard set on the connection: every outermost transaction begun
    // meanwhile first confirms that this user holds the number of `numero` (the window's when
    // empty), and is refused (rolled back, ErrorTrelvada errores::kNumeroDeOtro naming the owner)
    // when another owner does, or when another workstation stored a number the window took as new.
    void conGuardiaDelDueno(const std::function<void()>& cuerpo, const QString& numero = {});

  private:
    ModeloTrelvada& m_;
    std::function<bool()> grabarAbierta_;
    std::function<void()> descartar_;
    PuertasOmitidas omitidas_;
};

// The window's number (NumeroDeLaVentana), for this user: refuses, naming the owner, while another
// owner holds it;
// with `tomar`, takes its lock when nobody holds it (a write: a database busy with another
// workstation is told with a retry, and a person who gives up refuses). On a database that takes no
// writes it only reads who holds it. True when the number is this user's to work on.
bool NumeroPropio(ModeloTrelvada& m, bool tomar);
// Takes the lock of the window's number when nobody holds it; `dueno` is who holds it instead
// (empty when this user does now). False when the database stayed busy and the person gave up (told
// with a retry).
bool TomarNumero(ModeloTrelvada& m, QString& dueno);

// The period rule (the period gate's, also checked where a validation settles the boxes, since it
// may fill one): each period box the mode shows holds a date, as its own validation asks ("Fecha
// incorrecta...", "Debe informar las Fecha Desde-Hasta"), and each period whose boxes changed since
// the reconciliation was opened or loaded (all of them before that), read as the save reads them,
// must not end before it starts, refused naming both dates (HuboError, the focus on the box to
// mend). A stored period left as it was passes as it stands, an empty end included.
bool PeriodosEnOrden(ModeloTrelvada& m);

// The period the lists are read by (ConciliacionEnVentana::periodo), which the gates compare with:
// the texts of FechaD, FechaH, FechaD2 and FechaH2 as the reconciliation was stored (when it is
// opened) or as a first load or a refresh that adds the period's lines reads them, as dates.
// Nothing while no reconciliation is open.
void RecordarCarga(ModeloTrelvada& m, const std::array<QString, 4>& periodo);
// The same from the boxes as they stand.
void RecordarCarga(ModeloTrelvada& m);

}  // namespace trelvada::conciliacion
