// The question "Cargar Asiento" asks before a second balancing entry: it names the entries the
// entry window posted for the reconciliation and left unmatched, and no other voucher of the left
// list, so a first entry is posted without it.
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include "endtoend/CaminoConciliacion.h"
#include "entries/Mensajes.h"
#include "platform/forms/DialogosQt.h"

namespace trelvada::prueba {
namespace {

struct CasoPregunta {
    const char* nombre;
    bool propios;         // the window posted entries (two left unmatched, one matched)
    bool reabierta;       // the number opened again before the question
    bool verConciliados;  // "Ver Movimientos Conciliados" ticked: the saved pairs shown
};

// Bank account 1110's January: two deposits with their bank numbers, and unmatched vouchers of two
// lines that the entry window did not post.
class Comprobantes : public CaminoConciliacion {
  protected:
    Comprobantes() : CaminoConciliacion(QString()) {
        cuentasDeLaEmpresa();
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista, "
            "CodTarjeta_ConcAuto) VALUES ('1120', NULL, 'Clientes', 0, NULL, NULL, NULL)");
        e.ejecutar(
            "INSERT INTO VT_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA) VALUES ('RC', 'Recibo', 'Contable')");
        // Two deposits the statement pairs, with their bank numbers.
        asiento(QStringLiteral("1110"), "2024-01-05", "D", "100.00", 1);
        asiento(QStringLiteral("1110"), "2024-01-15", "D", "200.00", 2);
        // Unmatched two-line vouchers of types the entry window takes, without a bank number, that
        // it did not post: two receipts, and two bank credits another program posted.
        voucher("RC", 301, "2024-01-20", "D", "40.00", "1120");
        voucher("RC", 302, "2024-01-21", "D", "60.00", "1120");
        voucher("CBCR", 5001, "2024-01-22", "H", "33.00", "4101");
        voucher("CBCR", 5002, "2024-01-23", "H", "44.00", "4101");
        v.alAsiento = [this](asientos::ModeloFrmConciliacion& w) {
            ++ventanas;
            ventanaAsiento(w);
        };
    }

    // A voucher of two journal lines: the bank account's and its contra account's.
    void voucher(const char* tc, int numero, const char* fecha, const char* dh, const char* importe,
                 const char* contra) {
        const QString otro =
            QString::fromLatin1(dh) == QLatin1String("D") ? QStringLiteral("H") : QStringLiteral("D");
        int secuencia = 0;
        for (const auto& [cuenta, lado] : {std::pair{QStringLiteral("1110"), QString::fromLatin1(dh)},
                                           std::pair{QString::fromLatin1(contra), otro}})
            e.ejecutar(
                "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
                "Detalle, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, UNEGOCIO, "
                "conciliado) "
                "VALUES (?, ?, ?, '0001', ?, 'X', ?, ?, 'Otro programa', ?, 1, ?, 5, 'A', '   1', 0)",
                {cuenta, QString::fromLatin1(fecha), QString::fromLatin1(tc),
                 QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')), lado,
                 Moneda::desdeTexto(QString::fromLatin1(importe), QLocale::c()).aVariant(), ++secuencia,
                 numero});
    }

    // The first sitting: header, "Cargar >>>" and the bank's statement (the deposits and three
    // charges the ledger lacks).
    void cargarMes() {
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), QStringLiteral("1110"),
                       {QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")});
        clic(ctl::CmdEjecutar);
        extractoGuardado({{"2024-01-05", 100},
                          {"2024-01-15", 200},
                          {"2024-01-31", -12},
                          {"2024-01-31", -5},
                          {"2024-01-31", -7}});
    }

    // The number typed and "Cargar >>>", the saved pairs shown or hidden.
    void abrir(bool verConciliados) {
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        clic(ctl::CmdEjecutar);
        if (m.valor(ctl::ChkConciliados) != verConciliados) clic(ctl::ChkConciliados);
        ASSERT_EQ(m.valor(ctl::ChkConciliados), verConciliados);
    }

    // The person unticks a left row, which releases its partners.
    void desmarcarIzquierda(qint64 id) {
        m.Lvw.setData(m.Lvw.index(static_cast<int>(fila(m.Lvw, id)), 0), Qt::Unchecked, Qt::CheckStateRole);
    }

    qint64 movimiento(const char* importe) {
        return e
            .valor("SELECT ID FROM MV_CONCILIACION_AUX WHERE Importe = ?",
                   {Moneda::desdeTexto(QString::fromLatin1(importe), QLocale::c()).aVariant()})
            .toLongLong();
    }

    // "Cargar Asiento" on the movement, posting; the left row and voucher of the entry posted.
    std::pair<qint64, QString> asientoPara(const char* importe) {
        marcar(Lado::Derecha, movimiento(importe));
        clic(ctl::CmdAsiento);
        const qint64 id = e.valor("SELECT MAX(ID) FROM MV_CONCILIACION").toLongLong();
        return {id, asientos::mensajes::comprobanteAsiento(
                        e.valor("SELECT TC FROM MV_CONCILIACION WHERE ID = ?", {id}).toString(),
                        e.valor("SELECT IDCOMPROBANTE FROM MV_CONCILIACION WHERE ID = ?", {id}).toString())};
    }

    int ventanas = 0;
};

class PreguntaDelAsiento : public Comprobantes, public ::testing::WithParamInterface<CasoPregunta> {};

TEST_P(PreguntaDelAsiento, NombraSoloLosAsientosQueLaVentanaDejoSinConciliar) {
    const CasoPregunta& c = GetParam();
    // A first sitting pairs and saves the deposits.
    cargarMes();
    barra2("Comparar");
    barra1(BotonUtilVox::Grabar);
    ASSERT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 2);
    abrir(c.verConciliados);
    const qint64 deposito =
        e.valor("SELECT ID FROM MV_CONCILIACION WHERE IMPORTE = ?", {Moneda::desdeEntero(100).aVariant()})
            .toLongLong();
    ASSERT_EQ(fila(m.Lvw, deposito) >= 0, c.verConciliados);

    QStringList propios;
    if (c.propios) {
        // Three entries, each matched with its charge; the person then unticks the lines of two of
        // them, which releases their charges.
        const auto doce = asientoPara("-12");
        const auto cinco = asientoPara("-5");
        asientoPara("-7");
        ASSERT_EQ(ventanas, 3);
        for (const qint64 id : {doce.first, cinco.first}) {
            ASSERT_TRUE(marcada(Lado::Izquierda, id));
            desmarcarIzquierda(id);
            ASSERT_FALSE(marcada(Lado::Izquierda, id));
        }
        propios = {doce.second, cinco.second};
    }
    if (c.reabierta) {
        barra1(BotonUtilVox::Grabar);
        abrir(c.verConciliados);
    }
    ASSERT_EQ(fila(m.Lvw, deposito) >= 0, c.verConciliados);

    const qint64 cargo = movimiento("-12");
    ASSERT_FALSE(marcada(Lado::Derecha, cargo));
    marcar(Lado::Derecha, cargo);
    const int antes = ventanas;
    e.dialogos.limpiar();
    e.dialogos.responder(respuesta::kNo);
    clic(ctl::CmdAsiento);
    const auto preguntas = e.dialogos.mensajes();
    if (propios.isEmpty()) {
        // A first entry: no question, the window opens and posts.
        for (const auto& p : preguntas)
            EXPECT_FALSE(p.texto.contains(QStringLiteral("asientos de ajuste sin conciliar")))
                << p.texto.toStdString();
        EXPECT_EQ(ventanas, antes + 1);
        return;
    }
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_EQ(preguntas.front().texto.toStdString(),
              asientos::mensajes::asientosSinConciliar(propios).toStdString());
    EXPECT_EQ(preguntas.front().estilo & 7, estilo::kSiNo);
    EXPECT_TRUE(preguntas.front().estilo & estilo::kSegundoBoton);  // "No" is the default
    EXPECT_EQ(ventanas, antes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PreguntaDelAsiento,
    ::testing::Values(CasoPregunta{"PrimerAsiento", false, false, false},
                      CasoPregunta{"PrimerAsientoViendoConciliados", false, false, true},
                      CasoPregunta{"PrimerAsientoReabierta", false, true, false},
                      CasoPregunta{"PrimerAsientoReabiertaViendoConciliados", false, true, true},
                      CasoPregunta{"Propios", true, false, false},
                      CasoPregunta{"PropiosViendoConciliados", true, false, true},
                      CasoPregunta{"PropiosReabierta", true, true, false},
                      CasoPregunta{"PropiosReabiertaViendoConciliados", true, true, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The question's box over the real window on an office's screens, framed as a window manager frames
// a box (its title bar above it): wherever the row it speaks of stands in the left list, the whole
// box keeps clear of the row and inside the window.
class CajaDeLaPregunta : public Comprobantes, public ::testing::WithParamInterface<QSize> {};

TEST_P(CajaDeLaPregunta, ConSuMarcoNoTapaLaFila) {
    v.ventana.resize(GetParam());
    QCoreApplication::processEvents();
    cargarMes();
    const auto [linea, comprobante] = asientoPara("-12");
    desmarcarIzquierda(linea);
    marcar(Lado::Derecha, movimiento("-12"));
    e.dialogos.limpiar();
    e.dialogos.responder(respuesta::kNo);
    clic(ctl::CmdAsiento);
    const auto preguntas = e.dialogos.mensajes();
    ASSERT_EQ(preguntas.size(), 1);
    const QRect nombrada = preguntas.front().zonaLibre;
    ASSERT_FALSE(nombrada.isEmpty());

    // The real box of the question, shown over the window: the box itself, and its frame as this
    // platform draws it.
    DialogosQt d;
    d.fijarPadre(&v.ventana);
    const auto mostrar = [&](const QRect& fila) {
        const ZonaLibreDialogos apartada(d, fila);
        std::pair<QRect, QRect> caja;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caja = {box->geometry(), box->frameGeometry()};
            box->reject();
        });
        d.mensaje(preguntas.front().texto, preguntas.front().estilo, preguntas.front().titulo);
        return caja;
    };
    mostrar({});  // the first box of the program settles the style's sizes
    const QRect deSiempre = mostrar({}).first;

    // Every place a row can stand in the list's view, the named row's among them.
    QWidget* vista = v.ventana.vista(Lado::Izquierda)->viewport();
    const int alto = nombrada.height();
    std::vector<QRect> filas{nombrada};
    for (int y = 0; y + alto <= vista->height(); y += alto)
        filas.emplace_back(vista->mapToGlobal(QPoint(0, y)), QSize(vista->width(), alto));
    QRect area = v.ventana.frameGeometry();
    if (QScreen* pantalla = v.ventana.screen()) area = area.united(pantalla->availableGeometry());
    int tapadas = 0;
    for (const QRect& fila : filas) {
        const QRect real = mostrar(fila).second;
        EXPECT_FALSE(real.intersects(fila)) << fila.y() << " " << real.y() << "+" << real.height();
        EXPECT_TRUE(area.contains(real)) << fila.y() << " " << real.y() << "+" << real.height();
        // The frames of window managers: a title bar above the box, a border around it.
        for (const QMargins& marco : {QMargins(), QMargins(1, 23, 1, 1), QMargins(4, 30, 4, 4)}) {
            const QRect enMarco =
                QRect(lugarApartado(deSiempre, marco, fila, area), deSiempre.size()).marginsAdded(marco);
            EXPECT_FALSE(enMarco.intersects(fila))
                << fila.y() << " " << enMarco.y() << "+" << enMarco.height() << " " << marco.top();
            EXPECT_TRUE(area.contains(enMarco)) << fila.y() << " " << enMarco.y() << "+" << enMarco.height();
            if (deSiempre.marginsAdded(marco).intersects(fila)) ++tapadas;
        }
    }
    // Where the box stands it covers some of them: the test moves it.
    EXPECT_GT(tapadas, 0);
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CajaDeLaPregunta, ::testing::Values(QSize(1024, 768), QSize(1366, 768)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace trelvada::prueba
