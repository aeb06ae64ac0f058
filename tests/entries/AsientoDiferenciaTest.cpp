// "Cargar Asiento" from the right list: the totals check, the window, and the posted line joining
// the left list, stored and matched.
#include <QSqlQuery>
#include <tuple>

#include "VentanaAsiento.h"
#include "entries/AsientoDiferencia.h"
#include "entries/Mensajes.h"
#include "platform/ClsEquipo.h"
#include "platform/DialogosGuionados.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/FilaDeLinea.h"

namespace trelvada::prueba {
namespace {

using Modelo = asientos::ModeloFrmConciliacion;
namespace izq = conciliacion::izq;

// Runs the "Cargar Asiento" command without a real main window and checks what it leaves in the
// lists, the database and the dialogs. principal() packs the two lists and their totals,
// acciones() supplies the callbacks the command makes, and cargar() joins both in one call. The
// callbacks note what they saw in the fixture's counters and texts, and the tests read those once
// the command has returned. Later fixtures derive from this one to add parameters or rows, while
// the tests on BaseAsiento use the main window's model instead.
class AsientoDiferencia : public BaseAsiento {
  protected:
    AsientoDiferencia() {
        // The type is configured with a space on each side, and the window is expected to show
        // plain "CBCR", so a preset that is not trimmed fails the tests.
        configurar(e, QStringLiteral("EQU_CYB_CreditoCaja"), QStringLiteral(" CBCR "));
        izquierda.reiniciar(conciliacion::columnasIzquierda(QStringLiteral("BCO")));
        // Row 900 exists in the list alone, with nothing in MV_CONCILIACION. It takes index 0, so
        // a posted line must land at index 1, and a count of 1 means that nothing was added.
        conciliacion::FilaLista previa;
        previa.id = 900;
        izquierda.agregar(previa);
    }

    // Totals written as amounts with "."; the difference is left minus right, as the main window
    // holds it.
    asientos::PrincipalAsiento principal(const QString& derecha,
                                         const QString& izq = QStringLiteral("0.00")) {
        // The C locale keeps "." as the decimal point whatever the machine's settings. With 500.00
        // on the right and 200.00 on the left, the difference handed over is 200 - 500 = -300,
        // which the window shows as 300.
        const Moneda d = Moneda::desdeTexto(derecha, QLocale::c()), i = Moneda::desdeTexto(izq, QLocale::c());
        // The fixture's own lists go in, so a row the command adds can be seen afterwards in
        // izquierda. The two dates differ, which lets a test tell which of them reached the
        // window: 14/03/2024, the last one.
        return {izquierda,
                listaDerecha,
                d,
                i,
                i - d,
                QStringLiteral("7"),
                QStringLiteral("1101"),
                QStringLiteral("15/03/2024"),
                QStringLiteral("14/03/2024")};
    }

    // The main window's side, from lambdas.
    struct Acciones : asientos::AccionesAsiento {
        // The three functions must be set before the command runs, because calling an empty
        // std::function throws. acciones() fills them all, and a test that needs other behaviour
        // replaces one of them afterwards.
        std::function<void(Modelo&)> alMostrar;
        std::function<void()> alTotales;
        std::function<bool()> alConciliar;
        void mostrarVentana(Modelo& m) override { alMostrar(m); }
        void calcularTotales() override { alTotales(); }
        // The text parameter is left untouched, so a false result comes with no reason. The
        // command then has to supply its own, which UnaTransaccion checks in the message shown.
        bool conciliar(QString&) override { return alConciliar(); }
    };

    // The window is "shown": the person picks the contra account and saves, or leaves.
    Acciones acciones(bool grabar = true) {
        Acciones a;
        // The lambda holds the fixture and a copy of grabar, not the local Acciones, so it stays
        // valid when that object is returned by value.
        a.alMostrar = [this, grabar](Modelo& m) {
            ++ventanas;
            // The fields are read before anything is typed, so these members hold what the command
            // preset and not what the person changed.
            importeVentana = m.TxtFields.texto(Modelo::kImporte);
            numeroVentana = m.TxtFields.texto(Modelo::kNumero);
            tcVentana = m.TxtFields.texto(Modelo::kTC);
            fechaVentana = m.TxtFields.texto(Modelo::kFecha);
            cuentaVentana = m.TxtFields.texto(Modelo::kCuenta);
            m.TxtFields.fijarTexto(Modelo::kCuentaContra, QStringLiteral("4101"));
            // The choice is made inside the callback, so by the time mostrarVentana returns the
            // entry has been saved or the window left.
            m.EjecutarAccion(grabar ? QStringLiteral("GRABAR") : QStringLiteral("SALIR"));
        };
        a.alTotales = [this] { ++totales; };
        a.alConciliar = [this] {
            ++conciliaciones;
            // Reads the last shown row at the very moment of the match. The new line must already
            // be in the list and checked by then; looking after the command returned could not
            // prove that order.
            marcadaAlConciliar = izquierda.fila(izquierda.cantidadMostradas() - 1).marcada;
            return true;
        };
        return a;
    }

    // Returns the index of the new row in izquierda, or nothing when no entry was posted. The
    // callbacks live only as long as this call.
    std::optional<qint64> cargar(const asientos::PrincipalAsiento& p, bool grabar = true) {
        Acciones a = acciones(grabar);
        return asientos::CargarAsientoDiferencia(e.sesion(), numeracion, p, a);
    }

    conciliacion::ListaConciliacion izquierda{conciliacion::Lado::Izquierda};
    conciliacion::ListaConciliacion listaDerecha{conciliacion::Lado::Derecha};
    int ventanas = 0, totales = 0, conciliaciones = 0;
    bool marcadaAlConciliar = false;
    QString importeVentana, numeroVentana, tcVentana, fechaVentana, cuentaVentana;
};

// A right total of 0.00 is refused before the window opens. The left total of 300 is also greater
// than the right one, yet a single message is expected, so this check has to come before the
// comparison of the two sides.
TEST_F(AsientoDiferencia, SinMovimientosMarcadosALaDerechaAvisaYNoAbre) {
    EXPECT_FALSE(cargar(principal(QStringLiteral("0.00"), QStringLiteral("300.00"))));
    EXPECT_EQ(ventanas, 0);
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.textos().first(), asientos::mensajes::kSeleccioneDerecha);
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, asientos::mensajes::kTituloAvisoOperador);
}

struct CasoTotales {
    const char* nombre;
    const char* derecha;
    const char* izquierda;
    const char* importe;  // the window's amount; empty when the second message is shown instead
};
class Totales : public AsientoDiferencia, public ::testing::WithParamInterface<CasoTotales> {};

// The window is left without saving, so only the comparison and the proposed amount are tested.
// Signs count: -200 on the left is greater than -500 on the right and is refused, though its
// absolute value is smaller. With -700 against -500 the difference is -200, and the window opens
// with 200.
TEST_P(Totales, LaComparacionEsConSigno) {
    const auto& c = GetParam();
    cargar(principal(QString::fromLatin1(c.derecha), QString::fromLatin1(c.izquierda)), false);
    if (QString::fromLatin1(c.importe).isEmpty()) {
        EXPECT_EQ(ventanas, 0);
        EXPECT_EQ(e.dialogos.textos(),
                  QStringList({QStringLiteral("Los valores seleccionados en la izquiera no "
                                              "pueden superar a los seleccionados en la derecha")}));
    } else {
        EXPECT_EQ(ventanas, 1);
        EXPECT_EQ(importeVentana, QString::fromLatin1(c.importe));
    }
}

// Equal totals are not refused: the window opens with "0". The case names become part of the test
// names, where GoogleTest accepts letters, digits and underscores and needs each one to be unique.
INSTANTIATE_TEST_SUITE_P(Casos, Totales,
                         ::testing::Values(CasoTotales{"soloDerecha", "500.00", "0.00", "500"},
                                           CasoTotales{"izquierdaMenor", "500.00", "200.00", "300"},
                                           CasoTotales{"iguales", "500.00", "500.00", "0"},
                                           CasoTotales{"izquierdaMayor", "500.00", "600.00", ""},
                                           CasoTotales{"negativosIzquierdaMayor", "-500.00", "-200.00", ""},
                                           CasoTotales{"negativosIzquierdaMenor", "-500.00", "-700.00",
                                                       "200"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(AsientoDiferencia, LaVentanaSePresetaConTipoCuentaYFinDelPeriodo) {
    cargar(principal(QStringLiteral("500.00")), false);
    EXPECT_EQ(tcVentana, QStringLiteral("CBCR"));
    // The proposed number is the counter's value padded to eight digits: X_ULTIMO_NRO is 100 until
    // an entry is posted and 101 afterwards.
    EXPECT_EQ(numeroVentana, QStringLiteral("00000100"));
    EXPECT_EQ(cuentaVentana, QStringLiteral("1101"));
    EXPECT_EQ(fechaVentana, QStringLiteral("14/03/2024"));
}

// Showing a number does not claim it. Two cancelled windows in a row must both propose 00000100,
// and the left list must keep just its first row.
TEST_F(AsientoDiferencia, CancelarNoAgregaNiGrabaYLaProximaVezProponeDeNuevo) {
    EXPECT_FALSE(cargar(principal(QStringLiteral("500.00")), false));
    EXPECT_FALSE(cargar(principal(QStringLiteral("500.00")), false));
    EXPECT_EQ(ventanas, 2);
    EXPECT_EQ(numeroVentana, QStringLiteral("00000100"));
    EXPECT_EQ(izquierda.cantidadMostradas(), 1);
    // Counts cannot be negative, so a sum of 0 proves that both tables are empty.
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")) + e.contar(QStringLiteral("MV_ASIENTOS")), 0);
    EXPECT_EQ(conciliaciones, 0);
}

TEST_F(AsientoDiferencia, SinTipoConfiguradoLaVentanaNoProponeNumero) {
    e.ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'EQU_CYB_CreditoCaja'"));
    cargar(principal(QStringLiteral("500.00")), false);
    // The joined text is empty only if both parts are, so one comparison covers the type and the
    // number.
    EXPECT_EQ(tcVentana + numeroVentana, QString());
}

// One posted line: the right total it starts from, the text of its amount in the list, padded on
// the left to 15 characters, and the amount stored in the table.
struct CasoRecorrido {
    const char* nombre;
    const char* derecha;
    const char* mostrado;
    double guardado;
};
class Recorrido : public AsientoDiferencia, public ::testing::WithParamInterface<CasoRecorrido> {};

// Saves the entry and follows its line through the list, the table and the callbacks. The left
// total is 0.00 in both cases; in "debito" that is greater than -1234.5, and the window must open
// all the same, since there is nothing selected on the left to exceed the right.
TEST_P(Recorrido, LaLineaPostadaSeAgregaMarcadaAzulGuardadaYConciliada) {
    const auto& c = GetParam();
    const auto nueva = cargar(principal(QString::fromLatin1(c.derecha)));
    ASSERT_TRUE(nueva);
    EXPECT_EQ(*nueva, 1);
    ASSERT_EQ(izquierda.cantidadMostradas(), 2);
    const auto& f = izquierda.fila(1);
    EXPECT_TRUE(f.marcada);
    EXPECT_EQ(f.color, conciliacion::ColorFila::Azul);
    EXPECT_EQ(izquierda.texto(f, izq::kFecha), QStringLiteral("14/03/2024"));
    EXPECT_EQ(izquierda.texto(f, izq::kVencimiento), QString());
    EXPECT_EQ(izquierda.texto(f, izq::kTC), QStringLiteral("CBCR"));
    // The voucher text is the branch, the number and the letter with nothing between them: "0001",
    // "00000100" and "X" give "000100000100X".
    EXPECT_EQ(izquierda.texto(f, izq::kComprobante), QStringLiteral("000100000100X"));
    EXPECT_EQ(izquierda.texto(f, izq::kCheque), QString());
    EXPECT_EQ(izquierda.texto(f, izq::kImporte), QString::fromLatin1(c.mostrado));
    EXPECT_EQ(izquierda.texto(f, izq::kConcepto), QStringLiteral("Conciliacion manual"));
    EXPECT_EQ(izquierda.texto(f, izq::kSecuencia), QStringLiteral("1"));
    EXPECT_EQ(izquierda.texto(f, izq::kMesOperativo), QStringLiteral("3"));
    EXPECT_EQ(izquierda.texto(f, izq::kNroAsiento), QStringLiteral("1"));
    EXPECT_EQ(izquierda.texto(f, izq::kPeriodo), QStringLiteral("5"));
    EXPECT_EQ(izquierda.texto(f, izq::kTipoReg), QStringLiteral("    "));
    // The fixture's match returns true without linking anything, so the row must still have no
    // link. The link is the work of the match, not of posting the line.
    EXPECT_EQ(f.vinculo, QString());

    // The row is looked up by the id held in the list, so this also proves that the list got the
    // stored line's own id and not a temporary one.
    Recordset rs =
        e.datos().AbrirConsulta(QStringLiteral("SELECT * FROM MV_CONCILIACION WHERE ID = ?"), {f.id});
    ASSERT_FALSE(rs.Eof());
    // The reconciliation number is stored as text padded on the left to 15 characters, so a search
    // for plain "7" would not match it. The inserts further down build the same key with
    // CodigoAncho.
    EXPECT_EQ(rs.Texto(QStringLiteral("IDCONCILIACION")), QStringLiteral("              7"));
    EXPECT_EQ(rs.Texto(QStringLiteral("CUENTA")), QStringLiteral("1101"));
    EXPECT_EQ(rs.Texto(QStringLiteral("FECHAMOV")), QStringLiteral("2024-03-14"));
    EXPECT_TRUE(rs.EsNulo(QStringLiteral("VENCIMIENTO")));
    EXPECT_EQ(rs.Texto(QStringLiteral("IDCOMPROBANTE")), QStringLiteral("000100000100X"));
    // Compared as Moneda and not as double, so binary rounding of the stored amount cannot decide
    // the result.
    EXPECT_EQ(rs.Importe(QStringLiteral("IMPORTE")), Moneda::desdeDouble(c.guardado));
    EXPECT_TRUE(rs.EsNulo(QStringLiteral("IDCONCAUX")));
    EXPECT_EQ(rs.Entero(QStringLiteral("CONCILIADO")), 0);
    rs.Cerrar();

    EXPECT_EQ(totales, 1);
    EXPECT_EQ(conciliaciones, 1);
    EXPECT_TRUE(marcadaAlConciliar);
}

INSTANTIATE_TEST_SUITE_P(Casos, Recorrido,
                         ::testing::Values(CasoRecorrido{"credito", "500.00", "         500.00", 500},
                                           CasoRecorrido{"debito", "-1234.5", "      -1,234.50", -1234.5}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The posted line's row is built from its stored line, as a reload builds it: an amount with more
// decimals than the configured ones shows what the stored line holds, not the journal's.
TEST_F(AsientoDiferencia, LaFilaEsLaDeSuLineaGuardada) {
    // The third decimal of 80.125 has to be lost when the line is stored, so the test sets the
    // number of decimals itself. The stored line holds 80.12; a row built straight from the
    // journal line would show 80.125, or 80.13 if rounded up.
    e.sesion().CantidadDecimales = QStringLiteral("2");
    const asientos::LineaDiario linea{{QStringLiteral("FECHA"), QStringLiteral("2024-03-14")},
                                      {QStringLiteral("TC"), QStringLiteral("CBCR")},
                                      {QStringLiteral("SUCURSAL"), QStringLiteral("0001")},
                                      {QStringLiteral("NUMERO"), QStringLiteral("00000100")},
                                      {QStringLiteral("LETRA"), QStringLiteral("X")},
                                      {QStringLiteral("NROCOMPROBANTEBANCARIO"), QStringLiteral("0001-77")},
                                      {QStringLiteral("DEBE-HABER"), QStringLiteral("D")},
                                      {QStringLiteral("IMPORTE"), ::trelvada::prueba::importe("80.125")},
                                      {QStringLiteral("DETALLE"), QStringLiteral("Conciliacion manual")},
                                      {QStringLiteral("SECUENCIA"), 1},
                                      {QStringLiteral("MES_OPERATIVO"), 3},
                                      {QStringLiteral("NUMERO ASIENTO"), 1},
                                      {QStringLiteral("PERIODO"), 5},
                                      {QStringLiteral("TIPO_REG"), QStringLiteral("A")}};
    Acciones a = acciones();
    // This call gives back the id of the stored line, which lineaPorId takes below.
    // AgregarLineaAsiento, used by the cheque test, gives back the row's index in the list
    // instead.
    const auto id = asientos::GuardarLineaAsiento(e.sesion(), principal(QStringLiteral("80.13")), a, linea);
    ASSERT_TRUE(id);
    ASSERT_EQ(izquierda.cantidadMostradas(), 2);
    const conciliacion::FilaLista& f = izquierda.fila(1);
    EXPECT_EQ(f.importe, Moneda::desdeTexto(QStringLiteral("80.12"), QLocale::c()));

    auto guardada =
        conciliacion::AlmacenConciliacion(e.sesion()).lineaPorId(conciliacion::Lado::Izquierda, *id);
    ASSERT_TRUE(guardada);
    // The stored line is moved into the row, so guardada must not be read after this point.
    const conciliacion::FilaLista recargada = conciliacion::FilaDeLinea(
        std::move(*guardada), {conciliacion::Lado::Izquierda, true, true, conciliacion::ColorFila::Azul});
    // The loop runs up to kColumnas, so a column added after kFecha is compared without touching
    // this test. The streamed number tells which column differs.
    for (int c = izq::kFecha; c < izq::kColumnas; ++c)
        EXPECT_EQ(izquierda.texto(f, c), izquierda.texto(recargada, c)) << "columna " << c;
    EXPECT_EQ(f.importe, recargada.importe);
    EXPECT_EQ(f.guardada(), recargada.guardada());
    EXPECT_EQ(f.marcada, recargada.marcada);
    EXPECT_EQ(f.color, recargada.color);
}

struct CasoCheque {
    const char* nombre;
    // A QVariant and not a text, so that a case can store Null as the bank voucher and not just an
    // empty string.
    QVariant nroBancario;
    const char* cheque;
};
class Cheques : public AsientoDiferencia, public ::testing::WithParamInterface<CasoCheque> {};

// Reads the journal line back from a real row and adds it to the reconciliation with no window.
// The cheque is what follows the first hyphen: "A-B-C" gives "B-C", a text with no hyphen such as
// "777" is taken whole, and Null gives an empty text.
TEST_P(Cheques, ElChequeEsLoQueSigueAlPrimerGuion) {
    e.ejecutar(
        QStringLiteral("INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, "
                       "[DEBE-HABER], IMPORTE, Detalle, NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, "
                       "[NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES ('1101', '2024-03-02', '2024-04-01', "
                       "'CH', '0001', NULL, 'X', 'h', ?, 'Cheque', ?, 1, 3, 9, 5, 'VT')"),
        {::trelvada::prueba::importe("80"), GetParam().nroBancario});
    Recordset rs = e.datos().AbrirConsulta(QStringLiteral("SELECT * FROM MV_ASIENTOS"));
    const asientos::LineaDiario linea = asientos::LeerLineaDiario(rs);
    // The line keeps its own values, so the recordset can be closed before the command starts to
    // write.
    rs.Cerrar();
    Acciones a = acciones();
    const auto nueva = asientos::AgregarLineaAsiento(e.sesion(), principal(QStringLiteral("80")), a, linea);
    ASSERT_TRUE(nueva);
    const auto& f = izquierda.fila(*nueva);
    EXPECT_EQ(izquierda.texto(f, izq::kCheque), QString::fromLatin1(GetParam().cheque));
    EXPECT_EQ(izquierda.texto(f, izq::kComprobante), QString());  // a Null number empties the voucher text
    EXPECT_EQ(izquierda.texto(f, izq::kVencimiento), QStringLiteral("01/04/2024"));
    // The "h" in DEBE-HABER turns the stored 80 into -80.00, in lower case too. The "D" line of
    // the previous test keeps its amount positive.
    EXPECT_EQ(izquierda.texto(f, izq::kImporte), QStringLiteral("         -80.00"));
    // No WHERE is needed, because the row added here is the only one in the table. A Null and an
    // empty text both read as "", so the "nulo" case accepts either.
    EXPECT_EQ(e.valor(QStringLiteral("SELECT COMPROBANTE FROM MV_CONCILIACION")).toString(),
              QString::fromLatin1(GetParam().cheque));
}

INSTANTIATE_TEST_SUITE_P(Casos, Cheques,
                         ::testing::Values(CasoCheque{"sucursalYNumero", QStringLiteral("0001-00012345"),
                                                      "00012345"},
                                           CasoCheque{"variosGuiones", QStringLiteral("A-B-C"), "B-C"},
                                           CasoCheque{"sinGuion", QStringLiteral("777"), "777"},
                                           CasoCheque{"nulo", QVariant(), ""}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// An administrator at another workstation (its own connection) takes reconciliation 7 over from
// this user, before "Cargar Asiento" or while its window is open; the command's guard of the number
// stands (as the window's gate sets it): nothing is posted, no voucher number is claimed and no line
// joins the reconciliation the administrator now holds; the refusal names the administrator, and
// the administrator still writes the number.
struct CasoToma {
    const char* nombre;
    // When true, the takeover happens inside the window's callback, after the command has started;
    // when false, before the command is called.
    bool conLaVentanaAbierta;
};
class TomaDelAdministrador : public AsientoDiferencia, public ::testing::WithParamInterface<CasoToma> {};

TEST_P(TomaDelAdministrador, ElAsientoNoSeGrabaYElAdministradorConservaElNumero) {
    // An empty answer means that this user holds number 7. Without that there would be nothing for
    // the administrator to take over.
    ASSERT_EQ(conciliacion::TomarBloqueo(e.sesion(), QStringLiteral("7")), QString());
    DialogosGuionados dialogosAdmin;
    // A second session on the same database file, with its own connection as another workstation
    // would have. Its own dialogs keep the administrator's messages out of e.dialogos, which must
    // end up with exactly one text.
    core::Sesion admin(dialogosAdmin, e.reloj, e.escritorio);
    admin.datos.NombreServidor = QStringLiteral("sqlite");
    admin.datos.NombreBase = e.archivoBase();
    ASSERT_TRUE(admin.datos.Conectar());
    admin.UsuarioActual = QStringLiteral("jefe");
    const auto tomar = [&] { conciliacion::ForzarBloqueo(admin, QStringLiteral("7")); };

    if (!GetParam().conLaVentanaAbierta) tomar();
    Acciones a = acciones();
    // The callback is copied out before it is replaced. Calling a.alMostrar from inside the new
    // lambda would make it call itself without end.
    const auto mostrar = a.alMostrar;
    a.alMostrar = [&](Modelo& m) {
        if (GetParam().conLaVentanaAbierta) tomar();
        mostrar(m);
    };
    {
        // The guard belongs to this user's connection and ends with the block, so it covers the
        // command but not the checks below.
        GuardiaTransacciones guardia(e.datos(),
                                     conciliacion::GuardiaDelDueno(e.sesion(), QStringLiteral("7")));
        EXPECT_FALSE(asientos::CargarAsientoDiferencia(e.sesion(), numeracion,
                                                       principal(QStringLiteral("500.00")), a));
    }

    // The window opens once in both cases, even when the number was lost beforehand: the refusal
    // comes when the entry is saved, not when the command starts.
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(e.dialogos.textos(),
              QStringList{mensajes::bloqueo(ClsEquipo::NombreEquipo() + QStringLiteral("|jefe"))});
    EXPECT_EQ(lineas(), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 0);
    EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC <> 'TRVD'")), 0);
    EXPECT_EQ(e.valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE")).toLongLong(), 100);
    EXPECT_EQ(conciliaciones, 0);
    EXPECT_EQ(izquierda.cantidadMostradas(), 1);
    EXPECT_FALSE(e.datos().enTransaccion());
    // SQLite lets one connection write at a time, so a write transaction left open by the refused
    // entry would get in the administrator's way here.
    Transaccion escritura(admin.datos, Transaccion::Inicio::Escritura);
    EXPECT_TRUE(conciliacion::AlmacenConciliacion(admin).confirmarBloqueo(QStringLiteral("7")));
}

INSTANTIATE_TEST_SUITE_P(Casos, TomaDelAdministrador,
                         ::testing::Values(CasoToma{"antesDeAbrirLaVentana", false},
                                           CasoToma{"conLaVentanaAbierta", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace trelvada::prueba

namespace trelvada::prueba {
namespace {

// The whole road on the main window's model: a checked statement row, the window, the posted
// entry, and the new ledger row checked and linked to the statement row.
TEST_F(BaseAsiento, DesdeLaListaDerechaHastaLaLineaConciliada) {
    // This test calls the overload that takes the main window's model. Only the window is supplied
    // by the test; the totals and the match are the model's own, so here the link is really made.
    configurar(e, QStringLiteral("EQU_CYB_CreditoCaja"), QStringLiteral("CBCR"));
    conciliacion::ModeloTrelvada m(e.sesion());
    const auto caja = [&](const char* campo, const char* texto) {
        m.TxtFields.fijarTexto(m.TxtFields.IndiceCampo(QLatin1String(campo)), QLatin1String(texto));
    };
    caja("IdConciliacion", "7");
    caja("CUENTA", "1101");
    caja("Fecha", "15/03/2024");
    caja("FechaH", "14/03/2024");
    // Statement row 40 is needed both in the table and in Lvw2 under the same id, since the match
    // records it in the database and in the lists.
    e.ejecutar(
        QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion, Importe) VALUES (40, ?, ?)"),
        {ClsUtilidades::CodigoAncho(QStringLiteral("7"), 15), ::trelvada::prueba::importe("500")});
    conciliacion::FilaLista movimiento;
    movimiento.id = 40;
    movimiento.importe = Moneda::desdeEntero(500);
    movimiento.marcada = true;
    m.Lvw2.agregar(movimiento);
    // Brings the totals up to date with the row just added, so that the command starts from 500 on
    // the right and nothing on the left.
    conciliacion::CalcularTotales(m);

    // A local struct cannot use the test's local variables, so the count is a member and is read
    // from the object afterwards.
    struct Vista : asientos::VistaAsiento {
        int ventanas = 0;
        void mostrarVentana(asientos::ModeloFrmConciliacion& v) override {
            ++ventanas;
            EXPECT_EQ(v.TxtFields.texto(asientos::ModeloFrmConciliacion::kImporte), QStringLiteral("500"));
            v.TxtFields.fijarTexto(asientos::ModeloFrmConciliacion::kCuentaContra, QStringLiteral("4101"));
            v.EjecutarAccion(QStringLiteral("GRABAR"));
        }
    } vista;
    const auto nueva = asientos::CargarAsientoDiferencia(m, numeracion, vista);
    const int ventanas = vista.ventanas;
    EXPECT_TRUE(e.dialogos.textos().isEmpty())
        << e.dialogos.textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(ventanas, 1);
    ASSERT_TRUE(nueva);
    EXPECT_EQ(m.ItemActual.lista, &m.Lvw);
    EXPECT_EQ(m.ItemActual.fila, *nueva);
    const auto& fila = m.Lvw.fila(*nueva);
    EXPECT_TRUE(fila.marcada);
    EXPECT_EQ(fila.comprobante, QStringLiteral("000100000100X"));
    const qint64 id = fila.id;
    // One entry makes two journal lines under the same number, one for the account 1101 and one
    // for the contra account 4101.
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("NUMERO = '00000100'")), 2);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX"),
                       QStringLiteral("IdCpte = ? AND IdCpteAux = 40"), {id}),
              1);
    EXPECT_EQ(
        e.valor(QStringLiteral("SELECT CONCILIADOCON FROM MV_CONCILIACION WHERE ID = ?"), {id}).toString(),
        QStringLiteral("|40|"));
    EXPECT_TRUE(m.Lvw2.fila(0).marcada);
}

// Two pairs linked 0.03 apart each and a bank charge of 50: the checked totals of the whole
// reconciliation differ by 0.06 with the entry's line, past the tolerance of 0.05, but the match
// joins only the line and the charge, which balance: it is made, and says nothing.
TEST_F(BaseAsiento, LosCentavosDeParesAnterioresNoRechazanLaConciliacionDelAsiento) {
    configurar(e, QStringLiteral("EQU_CYB_CreditoCaja"), QStringLiteral("CBCR"));
    conciliacion::ModeloTrelvada m(e.sesion());
    for (const auto& [campo, texto] : {std::pair{"IdConciliacion", "7"}, std::pair{"CUENTA", "1101"},
                                       std::pair{"Fecha", "15/03/2024"}, std::pair{"FechaH", "14/03/2024"}})
        m.TxtFields.fijarTexto(m.TxtFields.IndiceCampo(QLatin1String(campo)), QLatin1String(texto));
    m.ToleranciaRedondeo = Moneda::desdeTexto(QStringLiteral("0.05"), QLocale::c());
    const QString numero = ClsUtilidades::CodigoAncho(QStringLiteral("7"), 15);
    // Builds a list row together with its saved state. A checked row with a link counts as already
    // saved that way, while the bank charge, checked but not linked, counts as a mark still to be
    // saved.
    const auto fila = [](qint64 id, const char* monto, bool marcada, const QString& vinculo) {
        conciliacion::FilaLista f;
        f.id = id;
        f.importe = Moneda::desdeTexto(QLatin1String(monto), QLocale::c());
        f.marcada = marcada;
        f.vinculo = vinculo;
        f.fijarGuardada(conciliacion::FilaLista::MarcaGuardada{marcada && !vinculo.isEmpty(), vinculo});
        return f;
    };
    // Stores each pair as a finished match: both rows marked, each naming the other as "|id|", one
    // row in the link table, and the same two rows in the lists. Inside the loop izq is the left
    // row's id and hides the namespace alias of that name.
    for (const auto& [izq, der, montoIzq, montoDer] :
         {std::tuple{1, 41, "100.00", "100.03"}, std::tuple{2, 42, "200.00", "200.03"}}) {
        e.ejecutar(
            QStringLiteral("INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION, CUENTA, IMPORTE, CONCILIADO, "
                           "CONCILIADOCON) VALUES (?, ?, '1101', ?, 1, ?)"),
            {izq, numero, ::trelvada::prueba::importe(montoIzq), QStringLiteral("|%1|").arg(der)});
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion, Importe, CONCILIADO, "
                                  "CONCILIA) VALUES (?, ?, ?, 1, ?)"),
                   {der, numero, ::trelvada::prueba::importe(montoDer), QStringLiteral("|%1|").arg(izq)});
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)"),
                   {izq, der});
        m.Lvw.agregar(fila(izq, montoIzq, true, QStringLiteral("|%1|").arg(der)));
        m.Lvw2.agregar(fila(der, montoDer, true, QStringLiteral("|%1|").arg(izq)));
    }
    e.ejecutar(
        QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion, Importe) VALUES (40, ?, ?)"),
        {numero, ::trelvada::prueba::importe("50")});
    m.Lvw2.agregar(fila(40, "50.00", true, QString()));
    conciliacion::CalcularTotales(m);

    struct Vista : asientos::VistaAsiento {
        void mostrarVentana(asientos::ModeloFrmConciliacion& v) override {
            // The checked rows add up to 300 on the left and 350.06 on the right, but the window
            // must propose 50, the charge that is still unlinked, and not 50.06.
            EXPECT_EQ(v.TxtFields.texto(asientos::ModeloFrmConciliacion::kImporte), QStringLiteral("50"));
            v.TxtFields.fijarTexto(asientos::ModeloFrmConciliacion::kCuentaContra, QStringLiteral("4101"));
            v.EjecutarAccion(QStringLiteral("GRABAR"));
        }
    } vista;
    const auto nueva = asientos::CargarAsientoDiferencia(m, numeracion, vista);

    EXPECT_EQ(e.dialogos.textos(), QStringList());
    // The two paired rows were inserted without a TC, so this finds the new line alone. With no
    // such row the result would be 0, which the next check rejects.
    const qint64 id =
        e.valor(QStringLiteral("SELECT ID FROM MV_CONCILIACION WHERE TC = 'CBCR'")).toLongLong();
    ASSERT_NE(id, 0);
    EXPECT_EQ(e.valor(QStringLiteral("SELECT CONCILIADO FROM MV_CONCILIACION WHERE ID = ?"), {id}).toInt(),
              1);
    EXPECT_EQ(
        e.valor(QStringLiteral("SELECT CONCILIADOCON FROM MV_CONCILIACION WHERE ID = ?"), {id}).toString(),
        QStringLiteral("|40|"));
    // The two earlier links and the new one: the match must add its row without rewriting the
    // others.
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 3);
    ASSERT_TRUE(nueva);
    const auto& linea = m.Lvw.fila(*nueva);
    EXPECT_EQ(linea.id, id);
    EXPECT_TRUE(linea.marcada);
    EXPECT_EQ(linea.vinculo, QStringLiteral("|40|"));
    // "Dif." keeps the whole reconciliation's figure: the two pairs' cents.
    EXPECT_EQ(m.importeEtiqueta(conciliacion::etq::LblDif2),
              Moneda::desdeTexto(QStringLiteral("-0.06"), QLocale::c()));
    EXPECT_FALSE(e.datos().enTransaccion());
}

}  // namespace
}  // namespace trelvada::prueba

namespace trelvada::prueba {
namespace {

// The entry and its line in the reconciliation are one transaction: a failure of either leaves
// nothing stored and both lists as they were. The match follows once they stand: when it refuses
// or its own commit fails, the entry and the line stay posted and unmatched. The match here writes
// its link row in its own transaction, as the main window's match does.
enum class Falla { Ninguna, Linea, ConfirmacionDelAsiento, Conciliacion, ConfirmacionDeLaConciliacion };
struct CasoUnaTransaccion {
    const char* nombre;
    Falla falla;
};
class UnaTransaccion : public AsientoDiferencia, public ::testing::WithParamInterface<CasoUnaTransaccion> {
  protected:
    // Runs after the base constructor, so row 900 is already on the left. Statement row 40 is the
    // one the entry is for, and it becomes row 0 of the right list.
    UnaTransaccion() {
        conciliacion::FilaLista movimiento;
        movimiento.id = 40;
        movimiento.marcada = true;
        movimiento.importe = Moneda::desdeEntero(500);
        listaDerecha.agregar(movimiento);
        // A saved pair the view hides: what a rolled-back entry puts back includes it.
        for (auto [lista, id, socio] : {std::tuple{&izquierda, 30, 41}, std::tuple{&listaDerecha, 41, 30}}) {
            conciliacion::FilaLista f;
            f.id = id;
            f.marcada = true;
            f.importe = Moneda::desdeEntero(300);
            f.vinculo = QStringLiteral("|%1|").arg(socio);
            // Marks the row as matched since loading, and sigueOculto() expects to find it in
            // ocultas(). Hidden rows do not count in cantidadMostradas() or in the indexes, so row
            // 0 is still 900 on the left and 40 on the right.
            f.conciliadaAlCargar = true;
            lista->agregar(f);
        }
    }
    // An ASSERT leaves only this helper, so after a failure here the calling test goes on with its
    // next line.
    void sigueOculto() const {
        for (auto [lista, id] : {std::pair{&izquierda, 30}, std::pair{&listaDerecha, 41}}) {
            ASSERT_EQ(lista->ocultas().size(), 1u);
            EXPECT_EQ(lista->ocultas()[0].id, id);
        }
    }
};

// Sets up the failure of the case, runs the command and then checks one of three results: all
// stored and linked, the entry stored but unmatched, or nothing stored at all. In the last one the
// command is run again to prove that the number is still free.
TEST_P(UnaTransaccion, ElAsientoYSuLineaVanJuntosYLaConciliacionDespues) {
    const Falla falla = GetParam().falla;
    QSqlQuery q(e.datos().base());
    if (falla == Falla::Linea) {
        // A trigger body holds ";": it goes to the engine whole.
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TRIGGER sin_lugar BEFORE INSERT ON MV_CONCILIACION BEGIN "
                                  "SELECT RAISE(ABORT, 'sin lugar'); END")));
    }
    if (falla == Falla::ConfirmacionDelAsiento || falla == Falla::ConfirmacionDeLaConciliacion) {
        // A deferred key the commit checks: the commit itself fails.
        e.ejecutar(QStringLiteral("PRAGMA foreign_keys = ON"));
        e.ejecutar(QStringLiteral("CREATE TABLE PADRE (ID INTEGER PRIMARY KEY)"));
        e.ejecutar(
            QStringLiteral("CREATE TABLE HIJO (P INTEGER REFERENCES PADRE (ID) DEFERRABLE INITIALLY "
                           "DEFERRED)"));
    }
    if (falla == Falla::ConfirmacionDelAsiento) {
        // PADRE stays empty, so the 9 put in HIJO has no parent. The check is deferred: the insert
        // of the line succeeds, and it is the commit that fails.
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TRIGGER huerfano AFTER INSERT ON MV_CONCILIACION BEGIN "
                                  "INSERT INTO HIJO VALUES (9); END")));
    }
    // A copy and not a reference, so it still holds the row as it was after the command has
    // changed the list and put it back.
    const auto previa = izquierda.fila(0);
    Acciones a = acciones();
    int conciliadas = 0;
    bool enElAsiento = true;
    a.alConciliar = [&] {
        ++conciliadas;
        // Read before this callback opens its own transaction, so it tells whether the entry's was
        // still open. It starts as true, so a false afterwards also proves that the match was
        // called.
        enElAsiento = e.datos().enTransaccion();
        const qint64 nueva = izquierda.cantidadMostradas() - 1;
        Transaccion t(e.datos());
        EXPECT_TRUE(e.datos().EjecutarSQL(
            QStringLiteral("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, 40)"),
            {izquierda.id(nueva)}));
        // Both lists are changed before the commit is tried. When the match fails, the command has
        // to undo these links, which the checks below expect to be empty.
        izquierda.fijarVinculo(nueva, QStringLiteral("|40|"));
        listaDerecha.fijarVinculo(0, QStringLiteral("|%1|").arg(izquierda.id(nueva)));
        if (falla == Falla::ConfirmacionDeLaConciliacion) {
            EXPECT_TRUE(e.datos().EjecutarSQL(QStringLiteral("INSERT INTO HIJO VALUES (9)")));
        }
        // Returns with the transaction unconfirmed, so the link row inserted above must be gone
        // afterwards.
        if (falla == Falla::Conciliacion) return false;
        return t.confirmar();
    };
    const auto nueva =
        asientos::CargarAsientoDiferencia(e.sesion(), numeracion, principal(QStringLiteral("500.00")), a);
    EXPECT_FALSE(e.datos().enTransaccion());

    if (falla == Falla::Ninguna) {
        ASSERT_TRUE(nueva);
        EXPECT_FALSE(enElAsiento);
        EXPECT_EQ(lineas(), 2);
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 1);
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 1);
        EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC = 'CBCR'")), 1);
        EXPECT_EQ(e.valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE")).toLongLong(), 101);
        EXPECT_EQ(izquierda.cantidadMostradas(), 2);
        EXPECT_EQ(listaDerecha.fila(0).vinculo, QStringLiteral("|%1|").arg(izquierda.fila(*nueva).id));
        sigueOculto();
        return;
    }
    if (falla == Falla::Conciliacion || falla == Falla::ConfirmacionDeLaConciliacion) {
        // The entry and its line stand, unmatched; the lists show them so.
        ASSERT_TRUE(nueva);
        EXPECT_EQ(conciliadas, 1);
        EXPECT_EQ(lineas(), 2);
        EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC = 'CBCR'")), 1);
        EXPECT_EQ(e.valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE")).toLongLong(), 101);
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 0")), 1);
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 0);
        ASSERT_EQ(izquierda.cantidadMostradas(), 2);
        const auto& linea = izquierda.fila(*nueva);
        EXPECT_EQ(linea.id, e.valor(QStringLiteral("SELECT ID FROM MV_CONCILIACION")).toLongLong());
        // The line joins the list checked, but after a failed match it must be left unchecked and
        // unlinked. The statement row the person had checked keeps its mark.
        EXPECT_FALSE(linea.marcada);
        EXPECT_EQ(linea.vinculo, QString());
        EXPECT_EQ(linea.color, conciliacion::ColorFila::Azul);
        EXPECT_EQ(listaDerecha.fila(0).vinculo, QString());
        EXPECT_TRUE(listaDerecha.fila(0).marcada);
        // The person is told that the entry stands and its line waits to be linked by hand.
        EXPECT_EQ(e.dialogos.textos(),
                  QStringList({asientos::mensajes::asientoSinConciliar(
                      QStringLiteral("CBCR 000100000100X"), asientos::mensajes::kConciliacionNoGrabada)}));
        return;
    }

    EXPECT_FALSE(nueva);
    EXPECT_EQ(conciliadas, 0);
    EXPECT_EQ(lineas(), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 0);
    EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE")), 0);
    // The counter goes back with the rest, because the number is claimed in the same transaction
    // as the entry. Claimed outside it, each failure would leave a gap.
    EXPECT_EQ(e.valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE")).toLongLong(), 100);
    ASSERT_EQ(izquierda.cantidadMostradas(), 1);
    EXPECT_EQ(izquierda.fila(0).id, previa.id);
    EXPECT_EQ(izquierda.fila(0).marcada, previa.marcada);
    ASSERT_EQ(listaDerecha.cantidadMostradas(), 1);
    EXPECT_EQ(listaDerecha.fila(0).vinculo, QString());
    sigueOculto();
    // The person is told, and the window stays open with its number.
    EXPECT_TRUE(e.dialogos.textos().contains(asientos::mensajes::kAsientoNoGrabado) ||
                falla == Falla::ConfirmacionDelAsiento)
        << e.dialogos.textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(e.dialogos.textos().isEmpty());

    // Nothing was taken: the next entry gets the same number and posts whole.
    a.alConciliar = [] { return true; };
    // Only the trigger this case created is dropped, since dropping one that does not exist is an
    // error. PADRE and HIJO can remain: with no trigger, nothing writes to them.
    if (falla == Falla::Linea) e.ejecutar(QStringLiteral("DROP TRIGGER sin_lugar"));
    if (falla == Falla::ConfirmacionDelAsiento) e.ejecutar(QStringLiteral("DROP TRIGGER huerfano"));
    ASSERT_TRUE(
        asientos::CargarAsientoDiferencia(e.sesion(), numeracion, principal(QStringLiteral("500.00")), a));
    EXPECT_EQ(numeroVentana, QStringLiteral("00000100"));
    EXPECT_EQ(lineas(QStringLiteral("NUMERO = '00000100'")), 2);
}

INSTANTIATE_TEST_SUITE_P(Casos, UnaTransaccion,
                         ::testing::Values(CasoUnaTransaccion{"todoBien", Falla::Ninguna},
                                           CasoUnaTransaccion{"laLineaNoSeGraba", Falla::Linea},
                                           CasoUnaTransaccion{"laConfirmacionDelAsientoFalla",
                                                              Falla::ConfirmacionDelAsiento},
                                           CasoUnaTransaccion{"laConciliacionSeRechaza", Falla::Conciliacion},
                                           CasoUnaTransaccion{"laConfirmacionDeLaConciliacionFalla",
                                                              Falla::ConfirmacionDeLaConciliacion}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace trelvada::prueba
