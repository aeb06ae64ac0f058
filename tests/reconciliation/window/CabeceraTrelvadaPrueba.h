/*
 * Shared fixture for the window tests: it builds a window model over an in-test environment and
 * connects the header, command, gate and button routines to it. SetUp prepares the session and two
 * configuration rows, then a test writes its own rows, calls cargar() to create the window, and
 * drives it by filling boxes and validating them. Results are read back from the boxes, the
 * recorded dialogs and the database. The row helpers need just the environment, but whatever
 * touches the model, the services or the routines has to wait for cargar().
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/BotonesHermanos.h"
#include "reconciliation/window/ComandosTrelvada.h"
#include "reconciliation/window/Mensajes.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "reconciliation/window/PuertasComando.h"
#include "support/Entorno.h"
#include "support/ServiciosPrueba.h"

namespace trelvada::conciliacion::prueba {

// The header and lifecycle routines of one window model.
struct RutinasCabecera {
    // The gates' callback captures this object, so it must stay at one address; the fixture
    // therefore holds it by pointer and never copies it.
    RutinasCabecera(ModeloTrelvada& m, ServiciosTrelvada& s)
        : cabecera(m, s),
          comandos(m, cabecera, s),
          puertas(m, [this] { return comandos.GrabarAbierta(); }),
          botones(m, s) {}
    // Declaration order is construction order: comandos receives a reference to cabecera, so
    // cabecera has to come first.
    CabeceraTrelvada cabecera;
    ComandosTrelvada comandos;
    PuertasComando puertas;
    BotonesHermanos botones;

    // A command through its gates, as the controller runs it; false when a gate refused it.
    bool pasar(Comando c, const std::function<void()>& cuerpo) { return puertas.pasar(puertasDe(c), cuerpo); }
};

// A reconciliation window model with the header and lifecycle routines over recording services
// (the reload and the account's follow-ups only recorded), a user "ANA" and a few helpers that
// write the rows a test needs.
class VentanaCabecera : public ::testing::Test {
  protected:
    // Runs before any window exists. ANA starts without administrator rights; tests that need them
    // update her row.
    void SetUp() override {
        e.sesion().UsuarioActual = QStringLiteral("ANA");
        e.ejecutar(
            "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'TOLERANCIAREDONDEO', '0')");
        e.ejecutar("INSERT INTO TA_USUARIOS (Nombre, Administrador) VALUES ('ANA', 0)");
    }

    // Builds the model, then the services over it, then the routines over both, and lastly runs
    // the form's load. The mode goes into the session first because the model is created from that
    // session.
    ModeloTrelvada& cargar(const QString& modo = QStringLiteral("BCO")) {
        e.sesion().ParametroAdicional = modo;
        m = std::make_unique<ModeloTrelvada>(e.sesion());
        s = std::make_unique<::trelvada::prueba::ServiciosPrueba>(*m, aviso);
        // Empty follow-ups keep the tests away from the real reload and account work. A test that
        // wants its own must assign it after this call.
        s->cargar = [](bool) {};
        s->leerConfig = s->recuperar = s->periodo = [] {};
        r = std::make_unique<RutinasCabecera>(*m, *s);
        m->Form_Load(*s);
        // Messages from loading are dropped, so tests can count dialogs from zero.
        e.dialogos.limpiar();
        return *m;
    }

    int caja(const QString& campo) const { return m->TxtFields.IndiceCampo(campo); }
    QString texto(const QString& campo) const { return m->TxtFields.texto(campo); }
    void escribir(const QString& campo, const QString& valor) { m->TxtFields.fijarTexto(campo, valor); }
    // Sends the Return key through the key handler, where validar() calls the validation directly.
    void enter(const QString& campo) {
        int tecla = Qt::Key_Return;
        r->cabecera.TxtFields_KeyDown(caja(campo), tecla, 0);
    }
    // Puts the value in the box first, since the validation is given just the box's index and
    // reads the text from there.
    void validar(const QString& campo, const QString& valor) {
        escribir(campo, valor);
        r->cabecera.CampoValida(caja(campo));
    }
    // A number, then the account: the window is left working on the reconciliation.
    void abrirNueva(const QString& numero, const QString& cuentaCodigo = QStringLiteral("1110")) {
        validar(campo::IdConciliacion, numero);
        // A failed ASSERT leaves this helper alone; the calling test carries on.
        ASSERT_FALSE(m->HuboError);
        // The account must already have a row, written with cuenta(), or this step is refused.
        validar(campo::Cuenta, cuentaCodigo);
        ASSERT_FALSE(m->HuboError);
        e.dialogos.limpiar();
    }

    // The default view type "BC" makes a bank account, which bank mode demands; "CC" is refused
    // there.
    void cuenta(const QString& codigo, const QString& opcional = {},
                const QString& tipoVista = QStringLiteral("BC"),
                const QString& descripcion = QStringLiteral("Banco Uno")) {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista) "
            "VALUES (?, ?, ?, 0, 'DB', ?)",
            {codigo, opcional, descripcion, tipoVista});
    }
    void cabecera(const QString& numero, const QString& tipo, const QString& cuentaCodigo,
                  const QString& desde, const QString& hasta, int finalizada = 0, const QVariant& desde2 = {},
                  const QVariant& hasta2 = {}) {
        // The date and the remark are fixed. An omitted second period is stored as Null, which
        // makes the opening fall back to the first period.
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION_CAB (Idconciliacion, TIPO, Cuenta, FECHA, observaciones, "
            "fechadesde, "
            "fechahasta, fechadesde2, fechahasta2, Finalizada) VALUES (?, ?, ?, '2024-03-01', ' nota ', ?, "
            "?, ?, "
            "?, ?)",
            {ClsUtilidades::CodigoAncho(numero, 15), tipo, cuentaCodigo, desde, hasta, desde2, hasta2,
             finalizada});
    }
    // A lock row; letter "T" marks a row an administrator took over.
    void bloqueo(const QString& numero8, const QVariant& usuario,
                 const QString& letra = QStringLiteral("X")) {
        // The number is stored as given, so callers pass the eight-digit form, such as 00000012.
        e.ejecutar(
            "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) VALUES ('TRVD', '0001', ?, "
            "?, ?)",
            {numero8, letra, usuario});
    }
    qint64 bloqueos(const QString& numero8, const QString& usuario) {
        // The owner is compared exactly here: a row in lower case is not counted for dueno().
        return e.contar("V_MV_CTROL_CPTE", "TC = 'TRVD' AND SUCURSAL = '0001' AND NUMERO = ? AND USUARIO = ?",
                        {numero8, usuario});
    }
    QString dueno() { return DuenoBloqueo(e.sesion()); }

    // A left or right list row with the ledger-line key and a check.
    FilaLista fila(ListaConciliacion&, const QString& asiento, bool marcada, const QString& id = {}) {
        FilaLista f;
        f.marcada = marcada;
        f.fecha = QDate(2024, 3, 5);
        f.tc = QStringLiteral("FC");
        f.comprobante = QStringLiteral("000100000123A");
        f.importe = Moneda::desdeEntero(10);
        // An empty id converts to 0.
        f.id = id.toLongLong();
        // The parts are sequence, month, entry, period and record type, in that order.
        f.clave = {1, 3, asiento.toLongLong(), 2024, QStringLiteral("a")};
        return f;
    }

    QStringList mensajes() const { return e.dialogos.textos(); }

    const std::vector<bool>& cargas() const { return s->cargas; }
    const std::vector<DatosTestigo>& impresos() const { return s->impresos; }

    ::trelvada::prueba::EntornoPrueba e;
    sesion::Dll_Display aviso;
    // Members are destroyed in reverse order, so the routines go first, then the services, then
    // the model they both refer to, and the environment last.
    std::unique_ptr<ModeloTrelvada> m;
    std::unique_ptr<::trelvada::prueba::ServiciosPrueba> s;
    std::unique_ptr<RutinasCabecera> r;
};

}  // namespace trelvada::conciliacion::prueba
