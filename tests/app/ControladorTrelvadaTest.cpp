// The reconciliation window's controller over the real window (offscreen): what the person's input
// does while a command works, what a command's failure leaves, and that every command the window
// shows either works or is disabled.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>

#include "correction/ModeloFrmModificaAsientos.h"
#include "correction/TecleoCorreccion.h"
#include "endtoend/CaminoConciliacion.h"
#include "entries/Mensajes.h"
#include "platform/DialogosGuionados.h"
#include "platform/UtilVoxEstado.h"
#include "platform/forms/UtilVox.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/store/AlmacenConciliacion.h"

namespace trelvada::prueba {
namespace {

class Controlador : public CaminoConciliacion {
  protected:
    explicit Controlador(const QString& modo = QString()) : CaminoConciliacion(modo) {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista, "
            "CodTarjeta_ConcAuto) VALUES ('1110', NULL, 'Banco Prueba', 0, 'DB', 'BC', '01702'), "
            "('4101', NULL, 'Gastos bancarios', 0, NULL, NULL, NULL)");
        asiento(QStringLiteral("1110"), "2024-01-05", "D", "100.00", 1);
        asiento(QStringLiteral("1110"), "2024-01-10", "H", "300.00", 2, "OP");
        asiento(QStringLiteral("1110"), "2024-01-15", "D", "200.00", 3);
        asiento(QStringLiteral("1110"), "2024-01-20", "H", "50.00", 4, "OP");
        // Every notice and progress update lets the event loop run, as in the program.
        aviso.procesarEventos = [] { QApplication::processEvents(); };
    }

    // Number, date, bank account and period typed; "Cargar >>>" pressed.
    void cargar() {
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), QStringLiteral("1110"),
                       {QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")});
        clic(ctl::CmdEjecutar);
    }
    // The bank's statement, stored as an import stores it, and the right list reloaded.
    void extracto() {
        extractoGuardado(
            {{"2024-01-05", 100}, {"2024-01-10", -300}, {"2024-01-16", 200}, {"2024-01-31", -12}});
    }

    // Reconciliation 1 loaded with two deposits 0.03 off their ledger lines and the bank charges
    // `cargos` the ledger lacks, stored as an import stores them; "Comparar" at a tolerance of 0.05
    // has paired the deposits. The charges' IDs.
    std::vector<qint64> cargosComparados(std::initializer_list<const char*> cargos) {
        cargar();
        std::vector<std::pair<const char*, const char*>> filas{{"2024-01-05", "100.03"},
                                                               {"2024-01-15", "200.03"}};
        for (const char* c : cargos) filas.emplace_back("2024-01-31", c);
        for (const auto& [fecha, importe] : filas)
            e.ejecutar(
                "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, Importe, "
                "Concepto, CONCILIADO) VALUES (?, ?, 'DEP', '1', ?, 'MOV', 0)",
                {numero(), QString::fromLatin1(fecha), ::trelvada::prueba::importe(importe)});
        conciliacion::CargarConciliacion(m, aviso, true);
        m.configuracion.txtTolerancia = QStringLiteral("0.05");
        barra2("Comparar");
        rechazarParesDeAsientos();
        std::vector<qint64> ids;
        for (const char* c : cargos)
            ids.push_back(e.valor("SELECT ID FROM MV_CONCILIACION_AUX WHERE Importe = ?",
                                  {::trelvada::prueba::importe(c)})
                              .toLongLong());
        return ids;
    }
    // From here on the database refuses to store a charge (a negative movement) linked, as a
    // server's rule would: the match "Cargar Asiento" makes after posting is refused, the error
    // answered "Anular", and the entry stands unmatched.
    void rechazarParesDeAsientos() {
        QSqlQuery q(e.datos().base());
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TRIGGER par_rechazado BEFORE UPDATE ON MV_CONCILIACION_AUX WHEN NEW.Importe < 0 AND "
            "TRIM(COALESCE(NEW.CONCILIA, '')) <> '' BEGIN SELECT RAISE(ABORT, 'par rechazado'); END")));
        e.dialogos.porTexto = [](const QString& texto, int) -> std::optional<int> {
            if (texto.contains(QStringLiteral("par rechazado"))) return respuesta::kAnular;
            return std::nullopt;
        };
    }
    // The same with one charge of 12.
    qint64 cargoComparado() { return cargosComparados({"-12"}).front(); }
    // The balancing-entry window, posting as the README's road does, counted in `ventanas`.
    int ventanas = 0;
    void contarVentanasDeAsiento() {
        v.alAsiento = [this](asientos::ModeloFrmConciliacion& w) {
            ++ventanas;
            ventanaAsiento(w);
        };
    }
    // The posted balancing entry's voucher, as the messages name it.
    QString comprobanteDelAsiento() {
        return asientos::mensajes::comprobanteAsiento(
            QStringLiteral("CBCR"), QStringLiteral("0001"),
            e.valor("SELECT NUMERO FROM MV_ASIENTOS WHERE TC = 'CBCR'").toString(), QStringLiteral("X"));
    }

    // A click queued while work runs: the person presses and releases the button over `w`.
    static void encolarClic(QWidget* w, QPoint p, Qt::MouseButton boton = Qt::LeftButton) {
        const QPointF global = w->mapToGlobal(QPointF(p));
        QCoreApplication::postEvent(
            w, new QMouseEvent(QEvent::MouseButtonPress, QPointF(p), global, boton, boton, Qt::NoModifier));
        QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(p), global, boton,
                                                       Qt::NoButton, Qt::NoModifier));
    }
    void encolarClicEncabezado(Lado lado, int columna) {
        QHeaderView* h = v.ventana.vista(lado)->header();
        encolarClic(h->viewport(), QPoint(h->sectionViewportPosition(columna) + 4, 4));
    }
    void encolarClicBoton(const QString& control) {
        QWidget* b = v.ventana.widget(control);
        encolarClic(b, b->rect().center());
    }
    void encolarBarra1(BotonUtilVox boton) {
        QWidget* w = v.ventana.barra1()->widgetForAction(v.ventana.barra1()->accion(boton));
        encolarClic(w, w->rect().center());
    }

    // The stored rows of reconciliation 1, as "ID:amount:checked:link", in ID order.
    QStringList guardadasIzquierda() {
        QStringList r;
        for (const auto& f : izquierda())
            r << QStringLiteral("%1:%2:%3:%4").arg(f.id).arg(f.importe).arg(f.conciliado).arg(f.vinculo);
        return r;
    }
    QStringList guardadasDerecha() {
        QStringList r;
        for (const auto& f : derecha())
            r << QStringLiteral("%1:%2:%3:%4").arg(f.id).arg(f.importe).arg(f.conciliado).arg(f.vinculo);
        return r;
    }
    // The ID of the row of a list with this amount.
    static qint64 numeroDe(const ListaConciliacion& l, const char* importe) {
        for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
            if (l.importe(i) == Moneda::desdeTexto(QString::fromLatin1(importe), QLocale::c()))
                return l.id(i);
        return 0;
    }
    // A list as it stands: its rows' IDs, checks and links, in list order.
    static QStringList filas(const ListaConciliacion& l) {
        QStringList r;
        for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
            r << QStringLiteral("%1:%2:%3").arg(l.id(i)).arg(l.fila(i).marcada).arg(l.fila(i).vinculo);
        return r;
    }
};

TEST_F(Controlador, UnClicEnUnEncabezadoDuranteQuitarNoCambiaLoQueSeBorra) {
    cargar();
    extracto();
    marcar(Lado::Izquierda, m.Lvw.id(0));
    const QStringList antes = guardadasIzquierda();
    const qint64 conservada = m.Lvw.id(0);
    // The sort of the amount column and a "GRABAR" and a "CANCELAR" arrive while the release works.
    encolarClicEncabezado(Lado::Izquierda, izq::kImporte);
    encolarBarra1(BotonUtilVox::Grabar);
    encolarBarra1(BotonUtilVox::Cancelar);
    e.dialogos.responder(respuesta::kSi);  // the tick is saved first
    e.dialogos.responder(respuesta::kSi);  // the unchecked rows go
    clic(ctl::CmdQuitarI);
    EXPECT_EQ(antes.size(), 4);
    ASSERT_EQ(izquierda().size(), 1u);
    EXPECT_EQ(izquierda()[0].id, conservada);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 1);
    EXPECT_FALSE(m.Lvw.ordenada() && m.Lvw.columnaOrden() == izq::kImporte);
    // Neither the queued save nor the reset ran: the reconciliation is still open (the tick the
    // release saved first, without a partner, was then released by its reload's refresh).
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 0);
}

TEST_F(Controlador, UnClicEnUnEncabezadoDuranteCompararNoCruzaFilas) {
    cargar();
    extracto();
    encolarClicEncabezado(Lado::Derecha, der::kImporte);
    encolarClicEncabezado(Lado::Izquierda, izq::kImporte);
    barra2("Comparar");
    // Every pair joins rows of equal amount.
    int pares = 0;
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i) {
        if (!m.Lvw.fila(i).marcada) continue;
        ++pares;
        const QString vinculoIzq = m.Lvw.fila(i).vinculo;
        for (qint64 j = 0; j < m.Lvw2.cantidadMostradas(); ++j) {
            if (vinculoIzq == vinculo({m.Lvw2.id(j)})) {
                EXPECT_EQ(m.Lvw.importe(i), m.Lvw2.importe(j)) << vinculoIzq.toStdString();
            }
        }
    }
    EXPECT_EQ(pares, 3);  // 100, -300 and 200: the amount alone is compared
}

TEST_F(Controlador, UnSegundoCargarYVerConciliadosDuranteLaPrimeraCargaNoDuplicanNada) {
    tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), QStringLiteral("1110"),
                   {QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")});
    encolarClicBoton(ctl::CmdEjecutar);
    encolarClicBoton(ctl::ChkConciliados);
    clic(ctl::CmdEjecutar);
    QCoreApplication::processEvents();  // what is still queued arrives once the load has ended
    EXPECT_EQ(izquierda().size(), 4u);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 4);
    EXPECT_EQ(m.etiqueta(etq::lblTotNConc), QStringLiteral("-50.00"));
}

TEST_F(Controlador, UnAsientoPedidoDuranteLaImportacionDatanetNoSeGraba) {
    cargar();
    QFile f(e.ruta(QStringLiteral("extracto.DAT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 40; ++i)
        f.write(lineaDatanet("01702", QDate(2024, 1, 5), 100 + i, "000000000011", "DEPOSITO"));
    f.close();
    clic(ctl::ChkDatanet);
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responderArchivo(f.fileName());
    // A right click on the statement list asking for "Cargar Asiento" arrives during the import.
    v.eleccion = QStringLiteral("mnuConcCargarAsiento");
    QWidget* lista = v.ventana.vista(Lado::Derecha)->viewport();
    encolarClic(lista, QPoint(20, 8), Qt::RightButton);
    encolarClicBoton(ctl::CmdAsiento);
    barra2("Importar");
    QCoreApplication::processEvents();
    EXPECT_EQ(derecha().size(), 40u);
    EXPECT_TRUE(v.menus.isEmpty());
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR'")), 0);
}

// "Cargar Asiento" for a bank charge whose match the database then refuses: the entry stands and
// the message names it. "Cargar Asiento" again on the same charge names that entry and posts
// nothing: no second window, no second entry (until that entry is deleted).
TEST_F(Controlador, UnAsientoCuyaConciliacionSeRechazaNoSeCargaDosVeces) {
    const qint64 cargo = cargoComparado();
    for (const char* banco : {"100.03", "200.03"})
        ASSERT_FALSE(m.Lvw2.fila(fila(m.Lvw2, numeroDe(m.Lvw2, banco))).vinculo.isEmpty()) << banco;
    marcar(Lado::Derecha, cargo);
    contarVentanasDeAsiento();
    e.dialogos.limpiar();
    clic(ctl::CmdAsiento);
    ASSERT_EQ(ventanas, 1);
    const QString comprobante = comprobanteDelAsiento();
    // The database's refusal (answered "Anular"), then what became of the entry.
    ASSERT_EQ(e.dialogos.textos().size(), 2) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_TRUE(e.dialogos.textos().front().contains(QStringLiteral("par rechazado")));
    EXPECT_EQ(e.dialogos.textos().back(), asientos::mensajes::asientoSinConciliar(
                                              comprobante, asientos::mensajes::kConciliacionNoGrabada));
    ASSERT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR'")), 2);
    ASSERT_TRUE(marcada(Lado::Derecha, cargo));

    // The person clicks the charge again and asks for its entry once more.
    e.dialogos.limpiar();
    v.seleccionar(Lado::Derecha, fila(m.Lvw2, cargo));
    clic(ctl::CmdAsiento);
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(e.dialogos.textos(), QStringList{asientos::mensajes::asientoYaCargado(comprobante)});
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR'")), 2);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("TC = 'CBCR'")), 1);

    // Once that entry is gone from the journal, the charge takes an entry again.
    e.ejecutar("DELETE FROM MV_ASIENTOS WHERE TC = 'CBCR'");
    v.seleccionar(Lado::Derecha, fila(m.Lvw2, cargo));
    clic(ctl::CmdAsiento);
    EXPECT_EQ(ventanas, 2);
}

// The same charge after a command that rebuilds its row while it stays unmatched: "Actualizar"
// (and the refresh after "Corregir cobranza") releases the ticked charge, which has no partner;
// "Ver Movimientos Conciliados" answered "No" reloads both lists from storage: ticked again, the
// charge still names its entry and posts nothing. "Cancelar" (after "Grabar" or not) and the number
// opened again build both lists anew, remembering nothing: the entry's unmatched line is named in a
// question.
enum class Recarga { Actualizar, VerConciliados, NumeroDeNuevo, GrabarYNumeroDeNuevo };

class AsientoRecordado : public Controlador, public ::testing::WithParamInterface<Recarga> {};

TEST_P(AsientoRecordado, SobreviveALaRecargaYNoSeCargaDosVeces) {
    const qint64 cargo = cargoComparado();
    marcar(Lado::Derecha, cargo);
    contarVentanasDeAsiento();
    clic(ctl::CmdAsiento);
    ASSERT_EQ(ventanas, 1);
    ASSERT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR'")), 2);
    const QString comprobante = comprobanteDelAsiento();

    // The number typed again: its stored header fills and locks the other boxes; then "Cargar >>>".
    const auto abrirDeNuevo = [this] {
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        clic(ctl::CmdEjecutar);
    };
    e.dialogos.limpiar();
    switch (GetParam()) {
        case Recarga::Actualizar:
            barra2("Actualizar");
            break;
        case Recarga::VerConciliados:
            e.dialogos.responder(respuesta::kNo);  // to saving the ticks first
            clic(ctl::ChkConciliados);
            break;
        case Recarga::GrabarYNumeroDeNuevo:
            barra1(BotonUtilVox::Grabar);  // saves and closes the reconciliation
            abrirDeNuevo();
            break;
        case Recarga::NumeroDeNuevo:
            // "No" to saving the ticks first.
            e.dialogos.responder(respuesta::kNo);
            barra1(BotonUtilVox::Cancelar);
            abrirDeNuevo();
            break;
    }
    ASSERT_GE(fila(m.Lvw2, cargo), 0);
    ASSERT_TRUE(m.Lvw2.fila(fila(m.Lvw2, cargo)).vinculo.isEmpty());
    if (!marcada(Lado::Derecha, cargo)) marcar(Lado::Derecha, cargo);
    e.dialogos.limpiar();
    v.seleccionar(Lado::Derecha, fila(m.Lvw2, cargo));
    const bool reabierta =
        GetParam() == Recarga::NumeroDeNuevo || GetParam() == Recarga::GrabarYNumeroDeNuevo;
    if (!reabierta) {
        // The row still remembers its entry.
        clic(ctl::CmdAsiento);
        EXPECT_EQ(ventanas, 1);
        EXPECT_EQ(e.dialogos.textos(), QStringList{asientos::mensajes::asientoYaCargado(comprobante)});
        EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR'")), 2);
        return;
    }
    // Built anew, the list knows no longer what the entry was posted for: the unmatched entry is
    // named and the person decides. "No" posts nothing; "Sí" (another movement of the same amount,
    // say) posts the new entry.
    e.dialogos.responder(respuesta::kNo);
    clic(ctl::CmdAsiento);
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(e.dialogos.textos(), QStringList{asientos::mensajes::asientosSinConciliar({comprobante})});
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR'")), 2);
    e.dialogos.responder(respuesta::kSi);
    v.seleccionar(Lado::Derecha, fila(m.Lvw2, cargo));
    clic(ctl::CmdAsiento);
    EXPECT_EQ(ventanas, 2);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR'")), 4);
}

// An entry posted for two charges together (5 + 7) whose match is refused, and the number opened
// anew: the charge of 5 ticked alone is not the entry's amount, yet the unmatched entry is named.
TEST_F(Controlador, UnaListaReabiertaNombraElAsientoSinConciliarSeaCualSeaSuImporte) {
    const std::vector<qint64> cargos = cargosComparados({"-5", "-7"});
    for (const qint64 c : cargos) marcar(Lado::Derecha, c);
    contarVentanasDeAsiento();
    clic(ctl::CmdAsiento);
    ASSERT_EQ(ventanas, 1);
    ASSERT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("TC = 'CBCR' AND CONCILIADO = 0")),
              1);
    const QString comprobante = comprobanteDelAsiento();
    e.dialogos.responder(respuesta::kNo);  // to saving the ticks first
    barra1(BotonUtilVox::Cancelar);
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    clic(ctl::CmdEjecutar);
    if (!marcada(Lado::Derecha, cargos.front())) marcar(Lado::Derecha, cargos.front());
    e.dialogos.limpiar();
    e.dialogos.responder(respuesta::kNo);
    clic(ctl::CmdAsiento);
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(e.dialogos.textos(), QStringList{asientos::mensajes::asientosSinConciliar({comprobante})});
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR'")), 2);
}

// An entry the person posted under another voucher type than the setting's (CBDB typed in the entry
// window) whose match is refused, and the number opened anew: "Cargar Asiento" asks before posting
// a second entry, naming it as the list shows it, brought into view and selected with the box
// kept clear of it; "No" posts nothing. Its line may be hidden: ticked and saved without a link,
// it is stored checked. The payments (OP), of a voucher type the window takes too, stay unmatched
// and are not named: they are ledger lines of their own.
class AsientoDeOtroTipo : public Controlador, public ::testing::WithParamInterface<bool> {
  protected:
    AsientoDeOtroTipo() {
        e.ejecutar(
            "INSERT INTO VT_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA) VALUES ('CBDB', 'Debito bancario', "
            "'Contable'), ('OP', 'Orden de pago', 'Contable')");
        e.ejecutar(
            "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, Externo, Sistema, X_SUC_DEFAULT, X_ULTIMO_NRO, "
            "X_NRO_DESDE, X_NRO_HASTA, A_SUC_DEFAULT, Letras) VALUES ('CBDB', 1, NULL, 'Contable', 1, 500, "
            "1, 99999999, 1, 'X')");
    }
    bool guardada() const { return GetParam(); }
};

TEST_P(AsientoDeOtroTipo, UnaListaReabiertaLoNombraComoLoMuestra) {
    const qint64 cargo = cargoComparado();
    marcar(Lado::Derecha, cargo);
    v.alAsiento = [this](asientos::ModeloFrmConciliacion& w) {
        ++ventanas;
        w.TxtFields.fijarTexto(asientos::ModeloFrmConciliacion::kTC, QStringLiteral("CBDB"));
        w.TeclaAceptar(asientos::ModeloFrmConciliacion::kTC);
        ventanaAsiento(w);
    };
    clic(ctl::CmdAsiento);
    ASSERT_EQ(ventanas, 1);
    ASSERT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBDB'")), 2);
    const qint64 linea = e.valor("SELECT ID FROM MV_CONCILIACION WHERE TC = 'CBDB'").toLongLong();
    const QString comprobante = asientos::mensajes::comprobanteAsiento(
        QStringLiteral("CBDB"),
        e.valor("SELECT IDCOMPROBANTE FROM MV_CONCILIACION WHERE ID = ?", {linea}).toString());

    if (guardada()) {
        marcar(Lado::Izquierda, linea);
        barra1(BotonUtilVox::Grabar);  // stored checked, without a link; the reconciliation closes
    } else {
        e.dialogos.responder(respuesta::kNo);  // to saving the ticks first
        barra1(BotonUtilVox::Cancelar);
    }
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    clic(ctl::CmdEjecutar);
    // Stored checked without a link, the line has no partner: the refresh of the reopening released
    // it, and the list shows it as any unmatched line.
    ASSERT_GE(fila(m.Lvw, linea), 0);
    EXPECT_FALSE(marcada(Lado::Izquierda, linea));
    if (!marcada(Lado::Derecha, cargo)) marcar(Lado::Derecha, cargo);
    e.dialogos.limpiar();
    e.dialogos.responder(respuesta::kNo);
    clic(ctl::CmdAsiento);
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBDB'")), 2);
    const auto preguntas = e.dialogos.mensajes();
    ASSERT_EQ(preguntas.size(), 1);
    const auto& pregunta = preguntas.front();
    EXPECT_EQ(pregunta.texto, asientos::mensajes::asientosSinConciliar({comprobante}, {}));
    EXPECT_TRUE(pregunta.texto.contains(QStringLiteral("\"Aplicar\""))) << pregunta.texto.toStdString();
    // The row the question speaks of: its type and voucher as its cells show them, in view and
    // selected, and the box told to keep clear of it.
    const qint64 f = fila(m.Lvw, linea);
    EXPECT_TRUE(pregunta.texto.contains(m.Lvw.texto(f, izq::kTC) + QLatin1Char(' ') +
                                        m.Lvw.texto(f, izq::kComprobante)))
        << pregunta.texto.toStdString();
    EXPECT_EQ(v.filaSeleccionada(Lado::Izquierda), f);
    QTreeView* lista = v.ventana.vista(Lado::Izquierda);
    const QRect celda = lista->visualRect(lista->model()->index(static_cast<int>(f), izq::kFecha));
    EXPECT_TRUE(lista->viewport()->rect().contains(celda)) << celda.y();
    EXPECT_TRUE(pregunta.zonaLibre.contains(lista->viewport()->mapToGlobal(celda.center())));
    EXPECT_LE(pregunta.zonaLibre.height(), celda.height());
}

INSTANTIATE_TEST_SUITE_P(Linea, AsientoDeOtroTipo, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "GuardadaMarcadaSinVincular" : "SinMarcar";
                         });

std::string nombreRecarga(const ::testing::TestParamInfo<Recarga>& info) {
    constexpr const char* nombres[] = {"Actualizar", "VerConciliados", "NumeroDeNuevo",
                                       "GrabarYNumeroDeNuevo"};
    return nombres[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Recargas, AsientoRecordado,
                         ::testing::Values(Recarga::Actualizar, Recarga::VerConciliados,
                                           Recarga::NumeroDeNuevo, Recarga::GrabarYNumeroDeNuevo),
                         nombreRecarga);

// The correction window open from "Corregir cobranza" while another workstation takes the number
// over: its writes are the command's, so "GRABAR" is refused naming the new owner and keeps the
// typed amounts on the grid, as a busy database does; an account typed with Enter afterwards is
// refused the same way (it too is written inside a transaction) and nothing reaches the journal.
TEST_F(Controlador, LaCorreccionTrasUnaTomaDelNumeroNoGrabaYConservaLoTecleado) {
    e.ejecutar(
        "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
        "Detalle, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, UNEGOCIO) VALUES "
        "('4101', '2024-01-05', 'RC', '0001', '00000001', 'X', 'H', ?, 'Cobranza', 2, 1, 1, 5, 'A', "
        "'   1')",
        {Moneda::desdeEntero(100).aVariant()});
    cargar();
    qint64 f = -1;
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i)
        if (m.Lvw.fila(i).comprobante == QStringLiteral("000100000001X")) f = i;
    ASSERT_GE(f, 0);
    QStringList trasGrabar, trasCuenta;
    QString grilla;
    bool abierta = false;
    v.alCorregir = [&](const ComprobanteFila& c) {
        correccion::ModeloFrmModificaAsientos w(e.sesion(), aviso);
        w.AbrirInterno(c.tc, c.sucursal, c.numero, c.letra, c.fecha);
        ASSERT_EQ(w.MSFlexGrid1.Rows(), 4);
        const auto escribir = [&w](qint64 fila, int columna, const QString& texto) {
            escribirEnCelda(w, fila, columna, texto);
        };
        escribir(2, correccion::col::kDebe, QStringLiteral("120"));
        escribir(3, correccion::col::kHaber, QStringLiteral("120"));
        tomaDelAdministrador();
        e.dialogos.limpiar();
        w.ClickBoton(QStringLiteral("GRABAR"));
        trasGrabar = e.dialogos.textos();
        grilla = w.MSFlexGrid1.TextMatrix(2, correccion::col::kDebe);
        abierta = w.abierta;
        e.dialogos.limpiar();
        escribir(3, correccion::col::kCuenta, QStringLiteral("1110"));
        trasCuenta = e.dialogos.textos();
        e.dialogos.responder(respuesta::kNo);
        if (w.Form_QueryUnload()) w.Form_Unload();
    };
    v.seleccionar(Lado::Izquierda, f);
    e.dialogos.limpiar();
    clic(ctl::CmdModificar);
    ASSERT_EQ(trasGrabar.size(), 1);
    EXPECT_TRUE(trasGrabar.first().contains(QStringLiteral("LUIS"))) << trasGrabar.first().toStdString();
    EXPECT_TRUE(abierta);
    EXPECT_EQ(grilla, QStringLiteral("120.00"));
    ASSERT_EQ(trasCuenta.size(), 1);
    EXPECT_TRUE(trasCuenta.first().contains(QStringLiteral("LUIS"))) << trasCuenta.first().toStdString();
    EXPECT_EQ(e.valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE NUMERO = '00000001' AND IMPORTE = ?",
                      {Moneda::desdeEntero(100).aVariant()})
                  .toInt(),
              2);
    EXPECT_EQ(
        e.valor("SELECT CUENTA FROM MV_ASIENTOS WHERE NUMERO = '00000001' AND SECUENCIA = 2").toString(),
        QStringLiteral("4101"));
}

TEST_F(Controlador, CerrarLaVentanaDuranteUnRefrescoSeRechazaSinPreguntar) {
    cargar();
    const int mensajes = static_cast<int>(e.dialogos.mensajes().size());
    QCoreApplication::postEvent(&v.ventana, new QCloseEvent);
    barra2("Actualizar");
    EXPECT_TRUE(v.ventana.isVisible());
    EXPECT_TRUE(e.salidas.isEmpty());
    EXPECT_EQ(e.dialogos.mensajes().size(), mensajes);
    EXPECT_EQ(izquierda().size(), 4u);
    // Once the work has ended the same button closes the window and ends the program.
    EXPECT_TRUE(v.ventana.close());
    EXPECT_EQ(e.salidas, QList<int>{0});
}

TEST_F(Controlador, UnComandoPedidoMientrasOtroTrabajaSeRechaza) {
    cargar();
    int pedidos = 0;
    aviso.procesarEventos = [&] {
        ++pedidos;
        v.controlador.Ejecutar(conciliacion::Comando::Actualizar);
        v.controlador.CajaAceptada(m.TxtFields.IndiceCampo(QStringLiteral("CUENTA")));
        v.controlador.ListaSoltada(Lado::Derecha, 2);
    };
    // A new ledger line, so that the refresh has a line to walk (and to show on its notice).
    asiento(QStringLiteral("1110"), "2024-01-25", "D", "75.00", 5);
    const QStringList antes = guardadasIzquierda();
    barra2("Actualizar");
    EXPECT_GT(pedidos, 0);
    // The refresh added its new line; the commands asked meanwhile changed nothing.
    const QStringList despues = guardadasIzquierda();
    ASSERT_EQ(despues.size(), antes.size() + 1);
    EXPECT_EQ(despues.mid(0, antes.size()), antes);
    EXPECT_TRUE(v.menus.isEmpty());
    EXPECT_FALSE(v.controlador.ocupado());
    EXPECT_FALSE(e.sesion().ocupacion.ocupado());
}

// --- A command's failure is reported and the program goes on.

struct CasoMenu {
    const char* nombre;
    Lado lado;
    const char* item;
};

class FalloEnMenu : public Controlador, public ::testing::WithParamInterface<CasoMenu> {};

TEST_P(FalloEnMenu, SeInformaYElProgramaSigue) {
    const CasoMenu& c = GetParam();
    cargar();
    extracto();
    marcar(Lado::Derecha, m.Lvw2.id(3));
    v.seleccionar(c.lado, 0);
    const int antes = static_cast<int>(e.dialogos.mensajes().size());
    const qint64 lineasMayor = e.contar(QStringLiteral("MV_ASIENTOS"));
    // The reconciliation tables go away under the running program.
    e.ejecutar("ALTER TABLE MV_CONCILIACION RENAME TO MV_CONCILIACION_X");
    e.ejecutar("ALTER TABLE MV_CONCILIACION_AUX RENAME TO MV_CONCILIACION_AUX_X");
    e.dialogos.responder(respuesta::kSi);
    v.eleccion = QString::fromLatin1(c.item);
    v.controlador.ListaSoltada(c.lado, 2);
    EXPECT_GT(e.dialogos.mensajes().size(), antes) << c.nombre;
    EXPECT_FALSE(v.controlador.ocupado());
    // The window still takes commands.
    e.ejecutar("ALTER TABLE MV_CONCILIACION_X RENAME TO MV_CONCILIACION");
    e.ejecutar("ALTER TABLE MV_CONCILIACION_AUX_X RENAME TO MV_CONCILIACION_AUX");
    barra2("Actualizar");
    // The four lines: an entry whose line could not be stored was not posted either.
    EXPECT_EQ(izquierda().size(), 4u);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS")), lineasMayor);
}

INSTANTIATE_TEST_SUITE_P(Casos, FalloEnMenu,
                         ::testing::Values(CasoMenu{"eliminar", Lado::Izquierda, "mnuConcEliminar"},
                                           CasoMenu{"cargarAsiento", Lado::Derecha, "mnuConcCargarAsiento"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// --- Every command shown either works or is disabled.

class CadaComando : public Controlador, public ::testing::WithParamInterface<const char*> {
  protected:
    CadaComando() : Controlador(QString::fromLatin1(GetParam())) {}
};

TEST_P(CadaComando, SinConciliacionAbiertaSoloActuanBuscarVerCuentaYLosDeLaVentana) {
    QStringList habilitados;
    for (const BotonPropio& b : m.UtilVox2.botones())
        if (b.habilitado) habilitados << b.caption;
    EXPECT_EQ(habilitados, (QStringList{"Buscar", "Ver Cuenta"}));
    const int inicios = static_cast<int>(e.escritorio.inicios.size());
    for (const char* caption :
         {"Finalizar", "Importar", "Comparar", "Carga Manual", "Eliminar Mov", "Actualizar"})
        v.controlador.Ejecutar(*conciliacion::ComandoBarra2(QString::fromLatin1(caption)));
    EXPECT_TRUE(e.dialogos.mensajes().isEmpty());
    barra2("Ver Cuenta");
    EXPECT_EQ(e.escritorio.inicios.size(), inicios + 1);
    EXPECT_FALSE(v.ventana.widget(ctl::CmdVerCuenta)->isEnabled());  // "detalle de cuenta" has no command
    EXPECT_FALSE(m.UtilVox1.grabarenabled());
}

// With a reconciliation open, each enabled button, check box and toolbar entry leaves a trace: a
// message, a started program, a changed row, label, box or list.
TEST_P(CadaComando, ConConciliacionAbiertaCadaBotonHabilitadoHaceAlgo) {
    const bool banco = QString::fromLatin1(GetParam()) != QLatin1String("CTA");
    if (banco) {
        cargar();
        extracto();
    } else {
        e.ejecutar("UPDATE MA_CUENTAS SET TipoVista = NULL WHERE Codigo = '1110'");
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
        tipear(QStringLiteral("CUENTA"), QStringLiteral("1110"));
        for (const char* caja : {"FechaD", "FechaD2"})
            tipear(QString::fromLatin1(caja), QStringLiteral("01/01/2024"));
        for (const char* caja : {"FechaH", "FechaH2"})
            tipear(QString::fromLatin1(caja), QStringLiteral("31/01/2024"));
        clic(ctl::CmdEjecutar);
    }
    // A line the ledger gained since the load, for "Actualizar" to find.
    asiento(QStringLiteral("1110"), "2024-01-25", "D", "75.00", 9);
    v.seleccionar(Lado::Izquierda, 0);
    v.seleccionar(Lado::Derecha, 0);
    m.ListaEnfocada(Lado::Izquierda);
    const auto huella = [&] {
        return QStringList{QString::number(e.dialogos.registros().size()),
                           QString::number(e.escritorio.inicios.size()),
                           QString::number(v.testigos.size()),
                           QString::number(v.menus.size()),
                           QString::number(v.dialogos),
                           filas(m.Lvw).join(','),
                           filas(m.Lvw2).join(','),
                           guardadasIzquierda().join(','),
                           guardadasDerecha().join(','),
                           m.etiqueta(etq::lblTotConc) + m.etiqueta(etq::lblTotConc2),
                           m.TxtFields.texto(QStringLiteral("IdConciliacion")),
                           QString::number(m.TabActiva),
                           QString::number(v.ventana.findChildren<QDialog*>().size()),
                           m.configuracion.chkExcel ? "x" : "-",
                           m.valor(ctl::ChkConciliados) ? "x" : "-"};
    };
    // Buttons of the window (the ones that end the reconciliation come last).
    const char* botones[] = {"cmdSelTodoI",        "cmdSelTodoD",        "CmdConciliar", "CmdAsiento",
                             "CmdCorregirAsiento", "cmdAccesoCobranzas", "chkExcel",     "cmdGrabaCfg",
                             "ChkConciliados",     "CmdQuitarD"};
    for (const char* b : botones) {
        QWidget* w = v.ventana.widget(QString::fromLatin1(b));
        ASSERT_NE(w, nullptr) << b;
        if (!w->isEnabled() || !w->isVisibleTo(&v.ventana)) continue;
        for (int i = 0; i < 4; ++i) e.dialogos.responder(respuesta::kSi);
        const QStringList antes = huella();
        qobject_cast<QAbstractButton*>(w)->click();
        QCoreApplication::processEvents();
        EXPECT_NE(huella(), antes) << b;
    }
    for (const BotonPropio& boton : m.UtilVox2.botones()) {
        if (!boton.habilitado || boton.caption == QLatin1String("Finalizar")) continue;
        for (int i = 0; i < 4; ++i) e.dialogos.responder(respuesta::kSi);
        const QStringList antes = huella();
        m.UtilVox2.PresionarPropio(boton.clave);
        EXPECT_NE(huella(), antes) << boton.caption.toStdString();
    }
    for (BotonUtilVox b : {BotonUtilVox::Reporte, BotonUtilVox::Grabar}) {
        if (!m.UtilVox1.habilitado(b)) continue;
        const QStringList antes = huella();
        m.UtilVox1.Presionar(b);
        EXPECT_NE(huella(), antes) << UtilVoxEstado::comando(b).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, CadaComando, ::testing::Values("BCO", "CTA"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace trelvada::prueba
