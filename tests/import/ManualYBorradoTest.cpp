/*
 * Tests two operations on a bank reconciliation: typing a movement in by hand, and deleting one
 * from either list. The manual half fills the window's text boxes, saves, and follows the emitted
 * signal into the right-hand list, then compares the stored row with the listed one. The deletion
 * half stores rows and lists them under the same ID, runs the command with a row index, and checks
 * tables, lists, messages and the recalculation callback. Dialogs are scripted, so an answer has
 * to be queued before the action that asks for it, and the texts shown are read back afterwards.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/Configuracion.h"
#include "import/BorrarMovimiento.h"
#include "import/DatosManual.h"
#include "import/Mensajes.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

using conciliacion::Lado;
using conciliacion::ListaConciliacion;
namespace der = conciliacion::der;
namespace izq = conciliacion::izq;

// The signal is what carries a saved movement from the window to the list, so refrescos counts
// saves that really reached it. The environment is declared before the window because the window
// is built from its session, and members are destroyed in reverse order.
class Manual : public ::testing::Test {
  protected:
    // The date range, the list's columns and the signal connection are in place before any test
    // saves. A save made before the connection would store its row but leave derecha empty.
    void SetUp() override {
        core::GrabaDfg(e.sesion(), QStringLiteral("FECHAOPERDESDE"), QStringLiteral("01/01/2024"));
        core::GrabaDfg(e.sesion(), QStringLiteral("FECHAOPERHASTA"), QStringLiteral("31/12/2024"));
        derecha.reiniciar(conciliacion::columnasDerecha());
        v.IdConciliacion = QStringLiteral("7");
        QObject::connect(&v, &DatosManual::movimientoGrabado,
                         [this](const conciliacion::AlmacenConciliacion::LineaGuardada& g) {
                             AgregarItem(derecha, g, true);
                             ++refrescos;
                         });
        v.Form_Load();
    }
    // Leaves a form that passes validation as long as both arguments are valid. It sets the texts
    // without calling TeclaAceptar, so the test decides whether Enter or saving does the checking.
    void llenar(const char* fecha, const char* importe) {
        v.TxtFields.fijarTexto(DatosManual::kFecha, QString::fromUtf8(fecha));
        v.TxtFields.fijarTexto(DatosManual::kTC, QStringLiteral("ND"));
        v.TxtFields.fijarTexto(DatosManual::kComprobante, QStringLiteral("0001-123"));
        v.TxtFields.fijarTexto(DatosManual::kImporte, QString::fromUtf8(importe));
        v.TxtFields.fijarTexto(DatosManual::kConcepto, QStringLiteral("COMISION"));
    }
    prueba::EntornoPrueba e;
    ListaConciliacion derecha{Lado::Derecha};
    DatosManual v{e.sesion()};
    int refrescos = 0;
};

// The environment's today is 15/03/2024, which is why that date is back in the box after a
// movement dated 10/03/2024 was saved. The amount is emptied and the focus returns to TC, ready
// for the next entry.
TEST_F(Manual, AlAbrirYTrasGrabarMuestraHoyYElFocoEnTC) {
    EXPECT_EQ(v.TxtFields.texto(DatosManual::kFecha), QStringLiteral("15/03/2024"));
    EXPECT_EQ(v.CampoActivo, DatosManual::kTC);
    llenar("10/03/2024", "-12.5");
    v.EjecutarAccion(QStringLiteral("grabar"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(v.TxtFields.texto(DatosManual::kFecha), QStringLiteral("15/03/2024"));
    EXPECT_TRUE(v.TxtFields.texto(DatosManual::kImporte).isEmpty());
    EXPECT_EQ(v.CampoActivo, DatosManual::kTC);

    Recordset rs = e.datos().AbrirConsulta(QStringLiteral("SELECT * FROM MV_CONCILIACION_AUX"));
    // The number 7 set in SetUp is stored padded with blanks on the left, so a query comparing it
    // with a bare '7' would not match this row.
    EXPECT_EQ(rs.Texto(QStringLiteral("IdConciliacion")), QStringLiteral("              7"));
    EXPECT_EQ(rs.Texto(QStringLiteral("FechaMov")), QStringLiteral("2024-03-10"));
    // The window has no due date filled in here, so the stored one repeats the movement's date.
    EXPECT_EQ(rs.Texto(QStringLiteral("Vencimiento")), QStringLiteral("2024-03-10"));
    EXPECT_EQ(rs.Texto(QStringLiteral("Tc")), QStringLiteral("ND"));
    // Moneda counts ten-thousandths: -12.5 times 10000 is -125000.
    EXPECT_EQ(rs.Importe(QStringLiteral("Importe")), Moneda::desdeDiezmilesimos(-125000));
    ASSERT_EQ(derecha.cantidadMostradas(), 1);
    const auto& f = derecha.fila(0);
    // The amount shows as every amount of the list: two decimals here, right-aligned in 15.
    EXPECT_EQ(derecha.texto(f, der::kImporte), QStringLiteral("-12.50").rightJustified(15));
    EXPECT_EQ(derecha.texto(f, der::kVencimiento), derecha.texto(f, der::kFecha));
    // The listed row carries the database ID, the link a later deletion needs to find the stored
    // row.
    EXPECT_EQ(derecha.texto(f, der::kId), QString::number(rs.Entero(QStringLiteral("ID"))));
    EXPECT_FALSE(f.marcada);
    EXPECT_EQ(refrescos, 1);
}

// Identical entries are legitimate, such as two equal commissions on one day, so saving must not
// merge or refuse them. The form is filled again because a save clears the amount.
TEST_F(Manual, DosVecesLoMismoSonDosMovimientos) {
    llenar("10/03/2024", "100");
    v.GrabarMovimiento();
    llenar("10/03/2024", "100");
    v.GrabarMovimiento();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 2);
    EXPECT_EQ(derecha.cantidadMostradas(), 2);
}

// One bad value for one box. The name becomes the suffix of the test's name, so it has to be
// unique within the suite and limited to letters, digits and underscores.
struct CasoRechazo {
    const char* nombre;
    int caja;
    const char* texto;
    QString mensaje;
};

class RechazoManual : public Manual, public ::testing::WithParamInterface<CasoRechazo> {};

// Starts from a valid form and spoils a single box, so the message can come from that box alone.
// Enter and saving have to reach the same verdict, otherwise a value refused on one path could be
// stored through the other.
TEST_P(RechazoManual, EnterYGrabarRechazanIgual) {
    const auto& c = GetParam();
    llenar("10/03/2024", "100");
    v.TxtFields.fijarTexto(c.caja, QString::fromUtf8(c.texto));
    v.TeclaAceptar(c.caja);
    EXPECT_TRUE(v.HuboError);
    // The focus stays on the refused box instead of moving on to the next one.
    EXPECT_EQ(v.CampoActivo, c.caja);
    v.EjecutarAccion(QStringLiteral("GRABAR"));
    // Two copies of the message: one from Enter, one from the save.
    EXPECT_EQ(e.dialogos.textos(), QStringList(2, c.mensaje));
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, mensajes::kTituloCargaManual);
    EXPECT_EQ(e.dialogos.mensajes()[0].estilo, estilo::kCritico);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 0);
    // The refused text remains as typed, so the person can correct it rather than start again.
    EXPECT_EQ(v.TxtFields.texto(c.caja), QString::fromUtf8(c.texto));
}

// The date cases sit just outside the limits: 31/12/2023 is one day before the range and
// 01/01/2025 one day after, while 31/02/2024 is no date at all. The last amount is one
// ten-thousandth above the maximum; in ten-thousandths it is 9223372036854775808, which no longer
// fits a signed 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Casos, RechazoManual,
    ::testing::Values(
        CasoRechazo{"fechaInexistente", DatosManual::kFecha, "31/02/2024", mensajes::kFechaInvalida},
        CasoRechazo{"antesDelRango", DatosManual::kFecha, "31/12/2023", mensajes::kFechaFueraDeRango},
        CasoRechazo{"despuesDelRango", DatosManual::kFecha, "01/01/2025", mensajes::kFechaFueraDeRango},
        CasoRechazo{"importeNoNumerico", DatosManual::kImporte, "doce", mensajes::kImporteNoNumerico},
        CasoRechazo{"importeVacio", DatosManual::kImporte, "", mensajes::kImporteNoNumerico},
        CasoRechazo{"importeFueraDeRango", DatosManual::kImporte, "922337203685477.5808",
                    "El importe 922337203685477.5808 está fuera del rango admitido (de -922337203685477.5807 "
                    "a 922337203685477.5807)."}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Typed with the system's decimal separator, the amounts of the whole range are stored, listed
// and read back exactly.
TEST_F(Manual, LosImportesDeTodoElRangoSeGuardanYListanExactos) {
    // es_AR writes a decimal comma and C a decimal point, so the same amounts go through both
    // separators.
    for (const char* locale : {"es_AR", "C"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        // Table and list are emptied for each locale, so that position i in casos, in the query
        // ordered by ID and in the list is the same movement.
        e.ejecutar(QStringLiteral("DELETE FROM MV_CONCILIACION_AUX"));
        derecha.reiniciar(conciliacion::columnasDerecha());
        // These values have up to 19 significant digits, more than a double can hold. A conversion
        // through double anywhere between the box and the table would change the last digits and
        // fail here.
        const std::vector<std::pair<const char*, qint64>> casos{{"922337203685477.5807", Moneda::kMaximo},
                                                                {"-922337203685477.5807", -Moneda::kMaximo},
                                                                {"-0.0001", -1},
                                                                {"12345678901234.5678", 123456789012345678}};
        for (const auto& [texto, diezmilesimos] : casos) {
            QString tecleado = QString::fromLatin1(texto);
            // The cases are written with a point and typed with the locale's separator: under
            // es_AR the first becomes 922337203685477,5807.
            tecleado.replace(QLatin1Char('.'), QLocale().decimalPoint());
            llenar("10/03/2024", tecleado.toUtf8().constData());
            v.GrabarMovimiento();
        }
        EXPECT_TRUE(e.dialogos.registros().isEmpty());
        Recordset rs =
            e.datos().AbrirConsulta(QStringLiteral("SELECT Importe FROM MV_CONCILIACION_AUX ORDER BY ID"));
        ASSERT_EQ(derecha.cantidadMostradas(), static_cast<qint64>(casos.size()));
        for (size_t i = 0; i < casos.size(); ++i, rs.MoveNext()) {
            ASSERT_FALSE(rs.Eof());
            const Moneda m = Moneda::desdeDiezmilesimos(casos[i].second);
            EXPECT_EQ(rs.Importe(QStringLiteral("Importe")), m) << casos[i].first;
            EXPECT_EQ(derecha.fila(static_cast<qint64>(i)).importe, m) << casos[i].first;
        }
        // The list shows two decimals, so .5807 appears as .58, while the row's importe checked
        // above keeps all four.
        EXPECT_EQ(derecha.texto(0, der::kImporte).trimmed(),
                  QStringLiteral("922337203685477") + QLocale().decimalPoint() + QStringLiteral("58"));
    }
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    QLocale::setDefault(QLocale::c());
}

// Both ends of the configured range are valid dates. Enter on the amount also rewrites it with the
// session's number of decimals: with 2, 1234.5 becomes 1234.50.
TEST_F(Manual, LosBordesDelRangoSeAceptanYEnterReescribeElImporte) {
    e.sesion().CantidadDecimales = QStringLiteral("2");
    for (const char* f : {"01/01/2024", "31/12/2024"}) {
        v.TxtFields.fijarTexto(DatosManual::kFecha, QString::fromLatin1(f));
        v.TeclaAceptar(DatosManual::kFecha);
        EXPECT_FALSE(v.HuboError) << f;
        EXPECT_EQ(v.CampoActivo, DatosManual::kTC);
    }
    v.TxtFields.fijarTexto(DatosManual::kImporte, QStringLiteral("1234.5"));
    v.TeclaAceptar(DatosManual::kImporte);
    EXPECT_EQ(v.TxtFields.texto(DatosManual::kImporte), QStringLiteral("1234.50"));
    EXPECT_EQ(v.CampoActivo, DatosManual::kConcepto);
}

// The same action depends on the focused box. On the date it asks the calendar, writes the chosen
// day and moves to TC; on TC it just moves on to the voucher number, so the dialog count stays at
// the calendar's one. The action's name is accepted in either case.
TEST_F(Manual, ConsultarEnFechaAbreElCalendarioYEnTCSoloValida) {
    v.CampoEnfocado(DatosManual::kFecha);
    EXPECT_TRUE(v.consultaHabilitada);
    e.dialogos.responderFecha(QDate(2024, 3, 5));
    v.EjecutarAccion(QStringLiteral("Consultar"));
    EXPECT_EQ(v.TxtFields.texto(DatosManual::kFecha), QStringLiteral("05/03/2024"));
    EXPECT_EQ(v.CampoActivo, DatosManual::kTC);
    v.CampoEnfocado(DatosManual::kTC);
    v.EjecutarAccion(QStringLiteral("CONSULTAR"));
    EXPECT_EQ(v.CampoActivo, DatosManual::kComprobante);
    EXPECT_EQ(e.dialogos.registros().size(), 1);
}

// Leaving hides the window without resetting it, so an unfinished entry is still there afterwards.
TEST_F(Manual, SalirOcultaYConservaLoEscrito) {
    v.visible = true;
    llenar("10/03/2024", "5");
    v.EjecutarAccion(QStringLiteral("salir"));
    EXPECT_FALSE(v.visible);
    EXPECT_EQ(v.TxtFields.texto(DatosManual::kConcepto), QStringLiteral("COMISION"));
}

// --- Deletion

class Borrado : public ::testing::Test {
  protected:
    // The configured type is stored with blanks around it on purpose: the tests below expect it to
    // work as plain CB.
    void SetUp() override {
        izquierda.reiniciar(conciliacion::columnasIzquierda(QStringLiteral("BCO")));
        derecha.reiniciar(conciliacion::columnasDerecha());
        conc.idConciliacion = QStringLiteral("7");
        core::GrabaDfg(e.sesion(), QStringLiteral("EQU_CYB_CreditoCaja"), QStringLiteral(" CB "));
    }
    // Stores a movement and lists it under the ID just given, found as the highest one in the
    // table. Voucher and description go into the list row but not the table, so a question that
    // shows them must take them from the list.
    qint64 filaDerecha(bool marcada = false) {
        e.ejecutar(
            QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, Importe) VALUES ('7', ?)"),
            {prueba::importe("10")});
        const qint64 id = e.valor(QStringLiteral("SELECT MAX(ID) FROM MV_CONCILIACION_AUX")).toLongLong();
        conciliacion::FilaLista f;
        f.marcada = marcada;
        f.id = id;
        f.comprobante = QStringLiteral("4711");
        f.importe = Moneda::desdeEntero(10);
        f.concepto = QStringLiteral("DEPOSITO");
        derecha.agregar(f);
        return id;
    }
    // Creates a movement, its list row and two ledger lines on different accounts. The listed
    // voucher is the branch, number and letter of those lines joined: 0001, 00000042 and X give
    // 000100000042X. A change to one has to be made in the other, or the deletion would no longer
    // find the lines.
    qint64 filaIzquierda(const QString& tc) {
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION (IDCONCILIACION, TC) VALUES ('7', ?)"), {tc});
        const qint64 id = e.valor(QStringLiteral("SELECT MAX(ID) FROM MV_CONCILIACION")).toLongLong();
        for (const char* cuenta : {"1110101", "4110101"})
            e.ejecutar(
                QStringLiteral("INSERT INTO MV_ASIENTOS (CUENTA, TC, SUCURSAL, NUMERO, LETRA) VALUES (?, ?, "
                               "'0001', '00000042', 'X')"),
                {QString::fromLatin1(cuenta), tc});
        conciliacion::FilaLista f;
        f.id = id;
        f.tc = tc;
        f.comprobante = QStringLiteral("000100000042X");
        f.importe = Moneda::desdeEntero(-50);
        f.concepto = QStringLiteral("AJUSTE");
        izquierda.agregar(f);
        return id;
    }
    // An empty fila stands for no selected row. The callback counts recalculations of the totals.
    void borrar(bool derechaActiva, std::optional<qint64> fila) {
        CmdBorrarManual(e.sesion(), izquierda, derecha, derechaActiva, fila, [this] { ++totales; });
    }
    prueba::EntornoPrueba e;
    ListaConciliacion izquierda{Lado::Izquierda};
    ListaConciliacion derecha{Lado::Derecha};
    ConciliacionAbierta conc;
    int totales = 0;
};

// The second of two rows is deleted, so the test would notice if the first were taken instead. The
// link in the Cpte_AUX table has to go with its movement.
TEST_F(Borrado, DerechaConSiBorraFilaYVinculos) {
    filaDerecha();
    const qint64 id = filaDerecha();
    e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (1, ?)"),
               {id});
    e.dialogos.responder(respuesta::kSi);
    borrar(true, 1);
    EXPECT_EQ(e.dialogos.textos(),
              QStringList{mensajes::preguntaBorrar(QStringLiteral("4711"), QStringLiteral("10.00"),
                                                   QStringLiteral("DEPOSITO"))});
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, mensajes::kTituloAvisoOperador);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 0);
    EXPECT_EQ(derecha.cantidadMostradas(), 1);
    EXPECT_EQ(totales, 1);
}

// vacia leaves both lists without rows, and marcada marks the row in both, so each refusal can be
// tried on either side.
struct CasoRehuso {
    const char* nombre;
    bool derecha;
    bool vacia;
    bool marcada;
    int fila;  // -1 none
    QString mensaje;
};

class RehusoBorrado : public Borrado, public ::testing::WithParamInterface<CasoRehuso> {};

// No answer is queued and a single text is expected: these refusals come before any confirmation
// question. Both sides are filled, so the counts also show that the other table was left alone,
// and the totals are still recalculated once.
TEST_P(RehusoBorrado, NoBorraNadaYRecalcula) {
    const auto& c = GetParam();
    if (!c.vacia) {
        filaDerecha(c.marcada);
        filaIzquierda(QStringLiteral("CB"));
        if (c.marcada) izquierda.fijarMarca(0, true);
    }
    borrar(c.derecha, c.fila < 0 ? std::nullopt : std::optional<qint64>(c.fila));
    EXPECT_EQ(e.dialogos.textos(), QStringList{c.mensaje});
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), c.vacia ? 0 : 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), c.vacia ? 0 : 1);
    EXPECT_EQ(totales, 1);
}

// The empty-list cases pass row 0, which does not exist there, so emptiness has to be checked
// before the index is used.
INSTANTIATE_TEST_SUITE_P(
    Casos, RehusoBorrado,
    ::testing::Values(
        CasoRehuso{"derechaVacia", true, true, false, 0, mensajes::kSinMovimientosParaEliminar},
        CasoRehuso{"izquierdaVacia", false, true, false, 0, mensajes::kSinMovimientosParaEliminar},
        CasoRehuso{"derechaSinSeleccion", true, false, false, -1, mensajes::kElegirDerecha},
        CasoRehuso{"izquierdaSinSeleccion", false, false, false, -1, mensajes::kElegirIzquierda},
        CasoRehuso{"derechaMarcada", true, false, true, 0, mensajes::kQuitarMarca},
        CasoRehuso{"izquierdaMarcada", false, false, true, 0, mensajes::kQuitarMarca}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The type cb matches the configured CB regardless of case and surrounding blanks. For the left
// list the question puts the type before the voucher, and both ledger lines disappear along with
// the movement.
TEST_F(Borrado, IzquierdaDelTipoConfiguradoBorraElAsientoEntero) {
    filaIzquierda(QStringLiteral("cb"));
    e.dialogos.responder(respuesta::kSi);
    borrar(false, 0);
    EXPECT_EQ(e.dialogos.textos(),
              QStringList{mensajes::preguntaBorrar(QStringLiteral("cb 000100000042X"),
                                                   QStringLiteral("-50.00"), QStringLiteral("AJUSTE"))});
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS")), 0);
    EXPECT_EQ(izquierda.cantidadMostradas(), 0);
}

// The type is checked after the operator says yes, so two dialogs appear: the question, then the
// refusal naming the type that may be deleted.
TEST_F(Borrado, IzquierdaDeOtroTipoSeRehusaDespuesDePreguntar) {
    filaIzquierda(QStringLiteral("FC"));
    e.dialogos.responder(respuesta::kSi);
    borrar(false, 0);
    ASSERT_EQ(e.dialogos.textos().size(), 2);
    EXPECT_EQ(e.dialogos.textos()[1], mensajes::soloSeBorranLosComprobantes(QStringLiteral("CB")));
    EXPECT_EQ(e.dialogos.mensajes()[1].titulo, mensajes::kTituloAtencion);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS")), 2);
}

// Without the setting a blank voucher type would match the blank-type lines of every account.
TEST_F(Borrado, IzquierdaSinTipoConfiguradoSeRehusaNombrandoElAjusteYNoBorraNada) {
    core::GrabaDfg(e.sesion(), QStringLiteral("EQU_CYB_CreditoCaja"), QStringLiteral("   "));
    // The row has no type either, the case in which a blank setting and a blank type could be
    // taken as equal.
    filaIzquierda(QString());
    e.dialogos.responder(respuesta::kSi);
    borrar(false, 0);
    ASSERT_EQ(e.dialogos.textos().size(), 2);
    EXPECT_EQ(e.dialogos.textos()[1], mensajes::kSinTipoConfigurado);
    // The message has to name the setting, so that the operator knows which one to fill in.
    EXPECT_TRUE(mensajes::kSinTipoConfigurado.contains(QStringLiteral("EQU_CYB_CreditoCaja")));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS")), 2);
    EXPECT_EQ(izquierda.cantidadMostradas(), 1);
}

// Declining keeps the row in both table and list, yet the totals callback still runs.
TEST_F(Borrado, ConNoSoloRecalcula) {
    filaDerecha();
    e.dialogos.responder(respuesta::kNo);
    borrar(true, 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(derecha.cantidadMostradas(), 1);
    EXPECT_EQ(totales, 1);
}

// Deleting on the left touches two tables and must be all or nothing. The trigger makes the ledger
// deletion fail; the movement must then still be stored, and the list must keep showing it.
TEST_F(Borrado, UnErrorDeshaceElBorradoYConservaLaFila) {
    filaIzquierda(QStringLiteral("CB"));
    QSqlQuery q(e.datos().base());
    // ABORT undoes the failing statement but leaves earlier ones of the transaction in force, so
    // the movement survives an earlier delete only through a rollback.
    ASSERT_TRUE(
        q.exec(QStringLiteral("CREATE TRIGGER rechazo BEFORE DELETE ON MV_ASIENTOS BEGIN SELECT "
                              "RAISE(ABORT, 'asiento protegido'); END")));
    e.dialogos.responder(respuesta::kSi);
    borrar(false, 0);
    ASSERT_EQ(e.dialogos.textos().size(), 2);
    // The database's own error text reaches the operator in the second dialog.
    EXPECT_TRUE(e.dialogos.textos()[1].contains(QStringLiteral("asiento protegido")));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS")), 2);
    EXPECT_EQ(izquierda.cantidadMostradas(), 1);
}

}  // namespace
}  // namespace trelvada::importacion
