// A newcomer's first reconciliations on the demo company, word for word as the README's section "A
// first reconciliation on the demo" tells them: the test reads the section and walks its words in
// order through the program's window, each "caption" a control found by that caption and each
// `text` typed (or the file named). A word the window lacks, a word left unwalked or one of another
// kind than the road expects fails the test. The company is written by the program's own demo
// builder, on the month the README's example dates name.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <cstdlib>
#include <deque>
#include <map>

#include "CaminoConciliacion.h"
#include "core/Configuracion.h"
#include "import/Mensajes.h"
#include "import/forms/FrmArchivo.h"
#include "import/fuentes/ModeloArchivo.h"
#include "platform/forms/ClsControlesQt.h"
#include "session/Usuarios.h"

namespace trelvada::prueba {
namespace {

// A word of the README: a "caption" on the screen, or a `text` to type.
struct Palabra {
    bool caption = false;
    QString texto;
};

// The section: the user and password it names, and the words of each of its numbered roads (a
// "### " heading each), in order. A step's first line and the lines that continue it are the action;
// from a line that starts "You see" on, the step says what the window shows, which is not walked.
struct Readme {
    QString usuario, clave;  // the first two bold words
    std::map<QString, std::deque<Palabra>> caminos;
    std::map<QString, QStringList> pasos;  // each road's step lines as written, without their number
};

std::deque<Palabra> palabras(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("\"([^\"]+)\"|`([^`]+)`"));
    std::deque<Palabra> r;
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r.push_back(m.hasCaptured(1) ? Palabra{true, m.captured(1)} : Palabra{false, m.captured(2)});
    }
    return r;
}

const Readme& readme() {
    static const Readme r = [] {
        Readme l;
        QFile f(QStringLiteral(TRELVADA_README));
        if (!f.open(QIODevice::ReadOnly)) return l;
        const QString todo = QString::fromUtf8(f.readAll());
        const qsizetype desde = todo.indexOf(QLatin1String("## A first reconciliation on the demo"));
        if (desde < 0) return l;
        const qsizetype hasta = todo.indexOf(QLatin1String("\n## "), desde + 3);
        const QString seccion = todo.mid(desde, hasta < 0 ? -1 : hasta - desde);
        static const QRegularExpression negrita(QStringLiteral("\\*\\*([^*]+)\\*\\*"));
        auto it = negrita.globalMatch(seccion);
        if (it.hasNext()) l.usuario = it.next().captured(1);
        if (it.hasNext()) l.clave = it.next().captured(1);
        static const QRegularExpression paso(QStringLiteral("^\\d+\\. "));
        QString camino;
        bool enAccion = false;
        for (const QString& linea : seccion.split(QLatin1Char('\n'))) {
            if (linea.startsWith(QLatin1String("### "))) {
                camino = linea.mid(4).trimmed();
                enAccion = false;
            } else if (paso.match(linea).hasMatch()) {
                enAccion = true;
                if (!camino.isEmpty()) l.pasos[camino] << linea.mid(linea.indexOf(QLatin1Char(' ')) + 1);
            } else if (!linea.startsWith(QLatin1Char(' ')) ||
                       linea.trimmed().startsWith(QLatin1String("You see"))) {
                enAccion = false;
            }
            if (enAccion && !camino.isEmpty()) {
                auto& palabrasCamino = l.caminos[camino];
                for (Palabra& p : palabras(linea)) palabrasCamino.push_back(std::move(p));
            }
        }
        return l;
    }();
    return r;
}

const std::deque<Palabra>& camino(const QString& nombre) {
    static const std::deque<Palabra> ninguno;
    const auto it = readme().caminos.find(nombre);
    return it == readme().caminos.end() ? ninguno : it->second;
}

const QString kCaminoBanco = QStringLiteral("Bank mode");
const QString kCaminoCuenta = QStringLiteral("Account mode");
const QString kCaminoOtroArchivo = QStringLiteral("Another statement file");
const QString kCaminoDatanet = QStringLiteral("The bank's DATANET file");

// The first date the bank road types names the demo's month; the test's clock is in the month after
// it, as the README's "the one before today's" has it.
QDate hoyDelReadme() {
    for (const Palabra& p : camino(kCaminoBanco)) {
        const QDate d = QDate::fromString(p.texto, QStringLiteral("dd/MM/yyyy"));
        if (!p.caption && d.isValid()) return QDate(d.year(), d.month(), 15).addMonths(1);
    }
    return {};
}

// A control's caption as a person reads it: without its access-key mark; a caption followed by a
// note in brackets is named by its first words.
bool esCaption(QString texto, const QString& palabra) {
    texto.remove(QLatin1Char('&'));
    texto = texto.trimmed();
    return texto == palabra || texto.startsWith(palabra + QStringLiteral(" ("));
}

class CaminoDelReadme : public CaminoConciliacion {
  protected:
    explicit CaminoDelReadme(const QString& modo) : CaminoConciliacion(modo, Empresa::Demo, hoyDelReadme()) {
        v.alDialogo = [this](QWidget* w) {
            auto* origen = qobject_cast<importacion::FrmArchivo*>(w);
            EXPECT_NE(origen, nullptr) << w->metaObject()->className();
            if (origen && enOrigen) enOrigen(*origen);
            // Whatever the road did, the window does not stay open over the test.
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                ADD_FAILURE() << "la ventana " << w->windowTitle().toStdString() << " sigue abierta";
                d->reject();
            }
        };
        v.alAsiento = [this](asientos::ModeloFrmConciliacion& ventana) { enAsiento(ventana); };
    }

    void SetUp() override {
        for (const QString& c : {kCaminoBanco, kCaminoCuenta, kCaminoOtroArchivo, kCaminoDatanet})
            ASSERT_FALSE(camino(c).empty())
                << "sin el camino \"" << c.toStdString() << "\" en " << TRELVADA_README;
        ASSERT_TRUE(hoyDelReadme().isValid());
    }

    // --- The README's words, one step at a time

    void empezar(const QString& nombre) {
        quedan_ = camino(nombre);
        paso_ = nombre.toStdString();
    }
    Palabra siguiente(bool caption) {
        if (quedan_.empty()) {
            ADD_FAILURE() << "el camino \"" << paso_ << "\" del README no dice más";
            return {};
        }
        Palabra p = quedan_.front();
        quedan_.pop_front();
        EXPECT_EQ(p.caption, caption) << paso_ << ": " << p.texto.toStdString();
        return p;
    }
    QString caption() { return siguiente(true).texto; }
    bool quedanVacias() const { return quedan_.empty(); }
    // The next word, whatever its kind: a road walked from one of its steps on.
    QString saltar() {
        const QString t = quedan_.front().texto;
        quedan_.pop_front();
        return t;
    }
    QString escrito() { return siguiente(false).texto; }
    void terminar() {
        QStringList resto;
        for (const Palabra& p : quedan_) resto << p.texto;
        EXPECT_TRUE(quedan_.empty()) << paso_ << ", sin recorrer: " << resto.join(" | ").toStdString();
    }

    // --- The person at the window

    // Presses the one visible button captioned `palabra` (a button shown as an image by its tip).
    void pulsar(QWidget* raiz, const QString& palabra) {
        QList<QAbstractButton*> hallados;
        for (auto* b : raiz->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->window() != raiz->window()) continue;
            if (esCaption(b->text(), palabra) || (b->text().isEmpty() && b->toolTip() == palabra))
                hallados << b;
        }
        ASSERT_EQ(hallados.size(), 1) << "botones \"" << palabra.toStdString() << "\"";
        ASSERT_TRUE(hallados.front()->isEnabled()) << palabra.toStdString();
        hallados.front()->click();
        QCoreApplication::processEvents();
    }
    void hayEtiqueta(QWidget* raiz, const QString& palabra) {
        bool hay = false;
        for (auto* l : raiz->findChildren<QLabel*>())
            hay = hay || (l->isVisible() && esCaption(l->text(), palabra));
        EXPECT_TRUE(hay) << "sin la etiqueta \"" << palabra.toStdString() << "\"";
    }
    // "Finalizar" with its two questions answered as the README says.
    void finalizar() {
        const QString boton = caption();
        const QString si = caption();
        EXPECT_EQ(si, QStringLiteral("Sí"));  // the Yes button of the program's questions
        e.dialogos.responder(respuesta::kSi);
        e.dialogos.responder(respuesta::kSi);
        pulsar(&v.ventana, boton);
        const auto mensajes = e.dialogos.mensajes();
        ASSERT_GE(mensajes.size(), 2);
        for (qsizetype i = mensajes.size() - 2; i < mensajes.size(); ++i)
            EXPECT_EQ(mensajes[i].estilo & 7, estilo::kSiNo) << mensajes[i].texto.toStdString();
        EXPECT_EQ(e.valor("SELECT Finalizada FROM MV_CONCILIACION_CAB WHERE Idconciliacion = ?", {numero()})
                      .toInt(),
                  1);
    }

    // The balancing-entry window: the account typed in the box of "Imputacion", then "Grabar".
    void enAsiento(asientos::ModeloFrmConciliacion& ventana) {
        importeAsiento = ventana.TxtFields.texto(asientos::ModeloFrmConciliacion::kImporte);
        if (!quedan_.empty() && quedan_.front().caption) {
            EXPECT_EQ(caption(), QStringLiteral("Imputacion"));  // the label of the contra account's box
        }
        const QString cuenta = escrito();
        EXPECT_EQ(caption(), QStringLiteral("Grabar"));  // its toolbar's F2
        ventana.TxtFields.fijarTexto(asientos::ModeloFrmConciliacion::kCuentaContra, cuenta);
        ventana.EjecutarAccion(QStringLiteral("GRABAR"));
    }
    // "Comparar", and "Aceptar" on the notice that it ended.
    void comparar() {
        pulsar(&v.ventana, caption());
        EXPECT_EQ(caption(), QStringLiteral("Aceptar"));
        const auto mensajes = e.dialogos.mensajes();
        ASSERT_FALSE(mensajes.isEmpty());
        EXPECT_EQ(mensajes.last().estilo & 7, estilo::kSoloAceptar) << mensajes.last().texto.toStdString();
    }

    static QString archivoDe(importacion::FrmArchivo& o) {
        return static_cast<QLineEdit*>(o.txtfields[0])->text();
    }

    // Step 1 (and the same start of step 3): the boxes typed with Enter, then "Cargar >>>".
    // The box a person takes for the one of a caption: the nearest box to its right on its row
    // (of two such captions, the one nearest the caption used before: "beside it").
    QWidget* cajaJunto(const QString& palabra) {
        const auto centro = [this](QWidget* w) { return w->mapTo(&v.ventana, w->rect().center()); };
        QLabel* etiqueta = nullptr;
        const auto distancia = [&](QLabel* l) { return std::abs(centro(l).y() - ultimaEtiqueta_.y()); };
        for (auto* l : v.ventana.findChildren<QLabel*>()) {
            if (!l->isVisible() || !esCaption(l->text(), palabra)) continue;
            if (!etiqueta || distancia(l) < distancia(etiqueta)) etiqueta = l;
        }
        if (!etiqueta) return nullptr;
        ultimaEtiqueta_ = centro(etiqueta);
        const QRect rl(etiqueta->mapTo(&v.ventana, QPoint(0, 0)), etiqueta->size());
        QWidget* caja = nullptr;
        for (auto* c : v.ventana.findChildren<CajaTextoQt*>()) {
            const QPoint pc = centro(c);
            if (!c->isVisible() || pc.y() < rl.top() || pc.y() > rl.bottom() || pc.x() < rl.right()) continue;
            if (!caja || pc.x() < centro(caja).x()) caja = c;
        }
        return caja;
    }

    // Step 1 (and the start of step 3): each box clicked by the caption beside it, or reached with
    // Enter from the box before; typed and confirmed with Enter.
    void cargar(const QStringList& cajas) {
        for (const QString& campo : cajas) {
            QWidget* caja = v.ventana.cajas()->caja(m.TxtFields.IndiceCampo(campo));
            if (!quedan_.empty() && quedan_.front().caption) {
                const QString palabra = caption();
                QWidget* junto = cajaJunto(palabra);
                EXPECT_EQ(junto, caja)
                    << "la caja de \"" << palabra.toStdString() << "\" no es " << campo.toStdString();
                if (junto) junto->setFocus();
            }
            QWidget* foco = QApplication::focusWidget();
            EXPECT_EQ(foco, caja) << "el foco está en " << (foco ? foco->objectName().toStdString() : "nada")
                                  << ", no en " << campo.toStdString();
            // Ctrl+A selects what the box proposes, and the typing replaces it. (A synthetic Ctrl+A
            // carries the letter as its text, which the box would type: the selection is made here.)
            const QString texto = escrito();
            auto* linea = qobject_cast<QLineEdit*>(caja);
            ASSERT_NE(linea, nullptr);
            linea->setFocus();
            linea->selectAll();
            QTest::keyClicks(linea, texto);
            EXPECT_EQ(linea->text(), texto) << campo.toStdString();
            QTest::keyClick(linea, Qt::Key_Return);
            // The stored rows read back are those of the number the road typed.
            if (campo == QLatin1String("IdConciliacion")) numeroTexto = texto;
            ASSERT_FALSE(m.HuboError)
                << campo.toStdString() << ": " << e.dialogos.textos().join(" | ").toStdString();
        }
    }

    QString desde() const {
        return QDate(hoyDelReadme().year(), hoyDelReadme().month(), 1)
            .addMonths(-1)
            .toString(QStringLiteral("dd/MM/yyyy"));
    }

    std::function<void(importacion::FrmArchivo&)> enOrigen;

  private:
    std::deque<Palabra> quedan_;
    std::string paso_;
    QPoint ultimaEtiqueta_;
};

class CaminoDemoBanco : public CaminoDelReadme {
  protected:
    CaminoDemoBanco() : CaminoDelReadme(QString()) {}

    // The bank road up to "Cargar >>>": the number, the bank account and the month.
    void paso1() {
        empezar(kCaminoBanco);
        cargar({QStringLiteral("IdConciliacion"), QStringLiteral("CUENTA"), QStringLiteral("FechaD"),
                QStringLiteral("FechaH")});
        EXPECT_EQ(m.etiqueta(etq::LblDescCuenta), QStringLiteral("Banco Federal Cta. Cte."));
        pulsar(&v.ventana, caption());
        ASSERT_EQ(izquierda().size(), 9u);
        EXPECT_EQ(m.Lvw.cantidadMostradas(), 9);
    }

    // The amount of a row as the list shows it.
    static QString importeMostrado(const ListaConciliacion& l, qint64 id) {
        const qint64 f = fila(l, id);
        return f < 0 ? QStringLiteral("<sin fila>") : l.texto(f, l.columnaImporte());
    }
    qint64 idPorImporte(Lado lado, const char* importe) {
        const auto filas = lado == Lado::Izquierda ? izquierda() : derecha();
        return por(filas, importe).id;
    }
    void pasosDiezAVeintidos();
    // The bank road's words up to the "Aceptar" of the notice of "Comparar": where its step 10 starts.
    void bancoHastaElPasoDiez() {
        empezar(kCaminoBanco);
        while (!quedanVacias() && saltar() != QStringLiteral("Comparar")) {
        }
        EXPECT_EQ(caption(), QStringLiteral("Aceptar"));
    }

    // Presses "Importar" of the toolbar, the bank road's word after "Cargar >>>" (the road of another
    // file starts in its window).
    void importar() {
        const auto& banco = camino(kCaminoBanco);
        auto it = std::find_if(banco.begin(), banco.end(),
                               [](const Palabra& p) { return p.texto == QStringLiteral("Cargar >>>"); });
        ASSERT_TRUE(it != banco.end() && ++it != banco.end());
        pulsar(&v.ventana, it->texto);
    }
};

TEST_F(CaminoDemoBanco, ElMesDelBancoComoLoDiceElReadme) {
    // The README's user and password sign in, and are the ones scripts/demo passes.
    EXPECT_TRUE(sesion::ValidaUsuario(e.sesion(), readme().usuario, readme().clave));
    QFile script(QFileInfo(QStringLiteral(TRELVADA_README)).dir().filePath(QStringLiteral("scripts/demo")));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(script.readAll())
            .contains(QStringLiteral("@Usuario=%1;@Password=%2;").arg(readme().usuario, readme().clave)));

    paso1();

    // "Importar", then "Aceptar" in the source window, which holds the demo's statement file.
    const QString importar = caption(), aceptar = caption(), titulo = caption(), archivo = escrito();
    int ventanas = 0;
    enOrigen = [&](importacion::FrmArchivo& o) {
        ++ventanas;
        EXPECT_EQ(o.windowTitle(), titulo);
        EXPECT_EQ(QFileInfo(archivoDe(o)).fileName(), archivo);
        EXPECT_EQ(archivoDe(o), archivosDemo.extracto);
        pulsar(&o, aceptar);
    };
    pulsar(&v.ventana, importar);
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(e.dialogos.textos(), QStringList());
    auto der = derecha();
    ASSERT_EQ(der.size(), 12u);
    for (const char* importe :
         {"12500.00", "-8430.75", "9870.63", "3000.00", "2400.00", "-1250.00", "-85.30"})
        EXPECT_EQ(por(der, importe).conciliado, 0) << importe;
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 12);
    const qint64 d12500 = idPorImporte(Lado::Derecha, "12500.00");
    EXPECT_EQ(importeMostrado(m.Lvw2, d12500), QStringLiteral("       12500.00"));
    EXPECT_EQ(importeMostrado(m.Lvw, idPorImporte(Lado::Izquierda, "12500.00")),
              QStringLiteral("      12,500.00"));
    EXPECT_EQ(m.etiqueta(etq::lblTotNConc2), QStringLiteral("22349.43"));

    // "Comparar": what the bank shows as the ledger has it pairs (8), the rounded deposit within
    // the tolerance too.
    comparar();
    for (const char* importe :
         {"12500.00", "-8430.75", "3200.00", "-15890.20", "27350.40", "-4100.00", "9870.60", "-6215.35"})
        EXPECT_TRUE(marcada(Lado::Izquierda, idPorImporte(Lado::Izquierda, importe))) << importe;
    pasosDiezAVeintidos();

    // Beyond the README: the finalized one viewed read-only, then a new number leaves nothing
    // of it behind.
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    EXPECT_TRUE(m.SoloLectura);
    EXPECT_FALSE(m.habilitado(ctl::CmdConciliar));
    barra1(BotonUtilVox::Cancelar);
    EXPECT_FALSE(m.SoloLectura);
    EXPECT_TRUE(m.habilitado(ctl::CmdConciliar));
    EXPECT_FALSE(m.habilitado(ctl::cmdComparar));  // nothing open: the toolbar shows it off
    tipear(QStringLiteral("CUENTA"), QStringLiteral("11102"));
    const QDate mes(hoyDelReadme().year(), hoyDelReadme().month(), 1);
    tipear(QStringLiteral("FechaD"), mes.toString(QStringLiteral("dd/MM/yyyy")));
    tipear(QStringLiteral("FechaH"), mes.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    clic(ctl::CmdEjecutar);
    EXPECT_TRUE(m.habilitado(ctl::cmdComparar));
    EXPECT_TRUE(m.habilitado(ctl::cmdImportar));
    // Number 1's ledger lines are reconciled: a new number loads none of them (one reason the DATANET
    // road starts from a fresh demo).
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 0);
}

// Steps 10 to 22 of the bank road, after "Comparar" paired the eight: by hand, two balancing
// entries, "Finalizar".
void CaminoDemoBanco::pasosDiezAVeintidos() {
    const qint64 i5400 = idPorImporte(Lado::Izquierda, "5400.00");
    EXPECT_FALSE(marcada(Lado::Izquierda, i5400));

    // By hand: the deposit the bank split in two, "Aplicar".
    const qint64 d3000 = idPorImporte(Lado::Derecha, "3000.00"),
                 d2400 = idPorImporte(Lado::Derecha, "2400.00");
    marcar(Lado::Izquierda, i5400);
    marcar(Lado::Derecha, d3000);
    marcar(Lado::Derecha, d2400);
    pulsar(&v.ventana, caption());
    EXPECT_EQ(por(izquierda(), "5400.00").vinculo, vinculo({d3000, d2400}));

    // The bank's charges have no ledger line: "Cargar Asiento" for each, to bank expenses.
    const QString saldoAntes = m.etiqueta(etq::lblSaldoAct);
    for (const char* importe : {"-1250.00", "-85.30"}) {
        marcar(Lado::Derecha, idPorImporte(Lado::Derecha, importe));
        pulsar(&v.ventana, caption());
    }
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBNC' AND CUENTA = '52105'")), 2);
    EXPECT_EQ(izquierda().size(), 11u);
    EXPECT_NE(m.etiqueta(etq::lblSaldoAct), saldoAntes);
    EXPECT_EQ(m.etiqueta(etq::LblDif2), QStringLiteral("0.03"));  // the deposit the bank rounded

    // "Finalizar", "Sí" twice: saved, closed, the witness report.
    finalizar();
    terminar();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 11);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("CONCILIADO = 1")), 12);
    ASSERT_EQ(testigos.size(), 1u);
    EXPECT_EQ(testigos.front().izquierda.size(), 11u);
    EXPECT_EQ(testigos.front().derecha.size(), 12u);
}

// The README's paragraph on another statement file, on the demo's bank account, whose stored
// statement the source window generated: a file with other columns, set up as the paragraph says.
TEST_F(CaminoDemoBanco, OtroArchivoComoLoDiceElReadme) {
    paso1();
    const QString otro = e.ruta(QStringLiteral("otros/movimientos.csv"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(otro).path()));
    {
        QFile f(otro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QString mes = desde().mid(2);
        f.write(QStringLiteral("Fecha Mov;Detalle;Monto\r\n05%1;DEPOSITO;1500,25\r\n06%1;COMISION;-20,00\r\n")
                    .arg(mes)
                    .toUtf8());
    }

    empezar(kCaminoOtroArchivo);
    const QString titulo = caption(), buscar = caption(), vista = caption(), tabla = caption(),
                  probar = caption(), seleccionar = caption(), aceptar = caption(), avanzada = caption();
    terminar();
    enOrigen = [&](importacion::FrmArchivo& o) {
        EXPECT_EQ(o.windowTitle(), titulo);
        e.dialogos.responderArchivo(otro);
        pulsar(&o, buscar);
        EXPECT_EQ(archivoDe(o), otro);
        // The first rows and the table's box are on the tab the README names, which the window
        // does not open on.
        int pestana = -1;
        for (int t = 0; t < o.SSTab1->count(); ++t)
            if (o.SSTab1->tabText(t) == vista) pestana = t;
        ASSERT_GE(pestana, 0) << vista.toStdString();
        EXPECT_NE(o.SSTab1->currentIndex(), pestana);
        o.SSTab1->setCurrentIndex(pestana);
        EXPECT_TRUE(o.MSFlexGrid2->isVisible());
        EXPECT_EQ(o.MSFlexGrid2->rowCount(), 3);  // the file's two rows and the empty one
        hayEtiqueta(&o, tabla);
        const int i = o.cmbTabla->findText(QStringLiteral("movimientos"));
        ASSERT_GE(i, 0);
        o.cmbTabla->setCurrentIndex(i);
        emit o.cmbTabla->activated(i);
        pulsar(&o, probar);
        // FECHA, IMPORTE and CONCEPTO from the file; the fields it lacks on "Seleccionar".
        const char* const columnas[] = {"Fecha Mov", nullptr,   nullptr, nullptr,
                                        "Monto",     "Detalle", nullptr, nullptr};
        for (int c = 0; c < importacion::kCamposOrigen; ++c) {
            QComboBox* caja = o.CmbCampos[static_cast<size_t>(c)];
            const int k = caja->findText(columnas[c] ? QString::fromLatin1(columnas[c]) : seleccionar);
            ASSERT_GE(k, 0) << c;
            caja->setCurrentIndex(k);
        }
        bool hayTab = false;
        for (int t = 0; t < o.SSTab1->count(); ++t) hayTab = hayTab || o.SSTab1->tabText(t) == avanzada;
        EXPECT_TRUE(hayTab) << avanzada.toStdString();
        pulsar(&o, aceptar);
    };
    importar();
    // The preview of the new file said, once, which of the stored columns it lacks.
    const QStringList textos = e.dialogos.textos();
    ASSERT_EQ(textos.size(), 1) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.first().startsWith(importacion::mensajes::columnasQueFaltan(otro, QString())))
        << textos.first().toStdString();
    const auto der = derecha();
    ASSERT_EQ(der.size(), 2u);
    EXPECT_EQ(por(der, "1500.25").conciliado, 0);
    EXPECT_EQ(por(der, "-20.00").conciliado, 0);
    EXPECT_EQ(
        importacion::SentenciaDeCuenta(e.sesion(), QStringLiteral("11102")).replace(QChar(13), QChar(10)),
        QStringLiteral(
            "Select [Fecha Mov] as Fecha,\n[Monto] as importe,\n[Detalle] as concepto from [movimientos]"));
}

// "Buscar >>>" and the file dialog cancelled: the window and the stored source stay as they were,
// and "Aceptar" imports the statement, now and after the window is opened again.
TEST_F(CaminoDemoBanco, BuscarCanceladoNoCambiaNada) {
    paso1();
    const QString sentencia = importacion::SentenciaDeCuenta(e.sesion(), QStringLiteral("11102"));
    int ventanas = 0;
    enOrigen = [&](importacion::FrmArchivo& o) {
        ++ventanas;
        const QString sql = static_cast<QPlainTextEdit*>(o.txtfields[3])->toPlainText();
        e.dialogos.responderArchivo(std::nullopt);
        o.CmdBuscar->click();
        EXPECT_EQ(archivoDe(o), archivosDemo.extracto);
        EXPECT_EQ(static_cast<QPlainTextEdit*>(o.txtfields[3])->toPlainText(), sql);
        EXPECT_EQ(o.cmbTabla->currentText(), QStringLiteral("extracto"));
        o.CmdAceptar->click();
    };
    importar();
    EXPECT_EQ(e.dialogos.textos(), QStringList());
    EXPECT_EQ(derecha().size(), 12u);
    EXPECT_EQ(importacion::SentenciaDeCuenta(e.sesion(), QStringLiteral("11102")), sentencia);
    EXPECT_EQ(core::Cfg(e.sesion(),
                        importacion::claveOrigen(QStringLiteral("11102"), importacion::sufijo::kArchivo)),
              archivosDemo.extracto);

    // Again, the earlier rows replaced: the same twelve.
    e.dialogos.responder(respuesta::kSi);
    importar();
    EXPECT_EQ(ventanas, 2);
    EXPECT_EQ(derecha().size(), 12u);
    EXPECT_EQ(e.dialogos.textos(), QStringList{importacion::mensajes::kPreguntaBorrarRegistros});
}

// The demo's statement with three whole amounts written as a Spanish bank writes them ("12.500"
// among "8.430,75"): they keep their thousands, and "Comparar" pairs the same eight.
TEST_F(CaminoDemoBanco, ImportesEnterosConPuntoDeMilesComparanLosMismosOcho) {
    paso1();
    {
        QFile f(archivosDemo.extracto);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray texto = f.readAll();
        f.close();
        for (const char* entero : {"12.500", "3.200", "4.100"}) {
            const QByteArray conDecimales = QByteArray(";") + entero + ",00";
            ASSERT_TRUE(texto.contains(conDecimales)) << entero;
            texto.replace(conDecimales, QByteArray(";") + entero);
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }
    enOrigen = [this](importacion::FrmArchivo& o) { pulsar(&o, QStringLiteral("Aceptar")); };
    importar();
    EXPECT_EQ(e.dialogos.textos(), QStringList());
    const auto der = derecha();
    ASSERT_EQ(der.size(), 12u);
    for (const char* importe : {"12500.00", "3200.00", "-4100.00"})
        EXPECT_EQ(por(der, importe).conciliado, 0);

    pulsar(&v.ventana, QStringLiteral("Comparar"));
    int pares = 0;
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i) pares += m.Lvw.fila(i).marcada ? 1 : 0;
    EXPECT_EQ(pares, 8);
}

// What a newcomer did on the bank road before taking the DATANET road.
enum class Antes { Nada, PasoNueveYCancelar, PasoNueveGrabado };

class CaminoDemoDatanet : public CaminoDemoBanco, public ::testing::WithParamInterface<Antes> {
  protected:
    // The bank road's steps 1 to 9 by hand (the statement imported from extracto.csv and compared),
    // saved or not, then "Cancelar" ("No" to saving what is not saved).
    void bancoHastaElPasoNueve(bool grabar) {
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        tipear(QStringLiteral("CUENTA"), QStringLiteral("11102"));
        tipear(QStringLiteral("FechaD"), desde());
        tipear(QStringLiteral("FechaH"), QDate::fromString(desde(), QStringLiteral("dd/MM/yyyy"))
                                             .addMonths(1)
                                             .addDays(-1)
                                             .toString(QStringLiteral("dd/MM/yyyy")));
        clic(ctl::CmdEjecutar);
        enOrigen = [this](importacion::FrmArchivo& o) { pulsar(&o, QStringLiteral("Aceptar")); };
        barra2("Importar");
        ASSERT_EQ(derecha().size(), 12u);
        barra2("Comparar");
        // "Grabar" saves and closes the number; "Cancelar" closes it unsaved.
        if (grabar) {
            barra1(BotonUtilVox::Grabar);
        } else {
            e.dialogos.responder(respuesta::kNo);
            barra1(BotonUtilVox::Cancelar);
        }
        enOrigen = nullptr;
        e.dialogos.limpiar();
        // Back at the window the source window's dialog covered (offscreen, nothing activates it).
        v.ventana.activateWindow();
        QApplication::setActiveWindow(&v.ventana);
        QCoreApplication::processEvents();
    }
    // Step 1: the program closed, the demo's folder removed, scripts/demo started again (it builds
    // the demo when its database is missing); the window stands for the program started again.
    void demoNueva() {
        e.datos().Desconectar();
        const QString base = e.ruta(QStringLiteral("demo.db"));
        for (const char* sufijo : {"", "-wal", "-shm"}) QFile::remove(base + QString::fromLatin1(sufijo));
        QDir(e.ruta(QStringLiteral("extractos"))).removeRecursively();
        demo();
    }
};

// The README's road to the bank's DATANET file: a fresh demo, the account's settings switched to
// DATANET on the "Configuración" tab, then "Importar" and the demo's .DAT file; true as written
// whatever the person did on the bank road before.
TEST_P(CaminoDemoDatanet, ElArchivoDatanetDelDemoComoLoDiceElReadme) {
    if (GetParam() != Antes::Nada) bancoHastaElPasoNueve(GetParam() == Antes::PasoNueveGrabado);

    // Step 1: its folder is the one scripts/demo builds the demo in, anew when its database is missing.
    // A step for some people only ("If ...") is not taken by one it does not name (none of these
    // finalized number 1).
    empezar(kCaminoDatanet);
    const QString carpeta = escrito(), comando = escrito();
    EXPECT_EQ(carpeta, QStringLiteral("~/.local/share/Trelvada/demo/"));
    EXPECT_EQ(comando, QStringLiteral("bash scripts/demo"));
    {
        QFile script(
            QFileInfo(QStringLiteral(TRELVADA_README)).dir().filePath(QStringLiteral("scripts/demo")));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(script.readAll());
        EXPECT_TRUE(
            texto.contains(QStringLiteral("datos=\"${XDG_DATA_HOME:-$HOME/.local/share}/Trelvada/demo\"")));
        EXPECT_TRUE(texto.contains(QStringLiteral("if [ ! -f \"$base\" ]; then")));
    }
    const QStringList pasos = readme().pasos.at(kCaminoDatanet);
    ASSERT_FALSE(pasos.isEmpty());
    if (!pasos.front().startsWith(QLatin1String("If "))) demoNueva();

    // Step 2: steps 1 to 5 of the bank road; nothing in the statement yet.
    paso1();
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 0);
    empezar(kCaminoDatanet);
    saltar();
    saltar();
    QTabBar* pestanas = v.ventana.findChild<QTabBar*>(QStringLiteral("SSTab1Pestanas"));
    ASSERT_NE(pestanas, nullptr);
    const QString pestana = caption();
    int configuracion = -1;
    for (int i = 0; i < pestanas->count(); ++i)
        if (pestanas->tabText(i) == pestana) configuracion = i;
    ASSERT_GE(configuracion, 0) << pestana.toStdString();
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(configuracion).center());
    ASSERT_EQ(pestanas->currentIndex(), configuracion);

    EXPECT_TRUE(m.configuracion.chkExcel);
    pulsar(&v.ventana, caption());
    // The DATANET box's caption is the label beside it: a click on it ticks the box.
    const QString datanetCaption = caption();
    QLabel* datanet = nullptr;
    for (auto* l : v.ventana.findChildren<QLabel*>())
        if (l->isVisible() && esCaption(l->text(), datanetCaption)) datanet = l;
    ASSERT_NE(datanet, nullptr) << datanetCaption.toStdString();
    QTest::mouseClick(datanet, Qt::LeftButton);
    EXPECT_TRUE(m.configuracion.ChkDatanet);
    EXPECT_FALSE(m.configuracion.chkExcel);
    pulsar(&v.ventana, caption());
    EXPECT_EQ(e.dialogos.textos(), QStringList{importacion::mensajes::kConfiguracionGuardada});
    EXPECT_EQ(caption(), QStringLiteral("Aceptar"));
    EXPECT_EQ(pestanas->currentIndex(), 0);

    const QString importarCaption = caption();
    EXPECT_EQ(caption(), QStringLiteral("Sí"));
    e.dialogos.responder(respuesta::kSi);
    // The demo's own path under the data folder, as scripts/demo makes it.
    EXPECT_TRUE(escrito().endsWith(QStringLiteral("/Trelvada/demo/extractos/") +
                                   QFileInfo(archivosDemo.datanet).fileName()));
    e.dialogos.responderArchivo(archivosDemo.datanet);
    pulsar(&v.ventana, importarCaption);
    EXPECT_EQ(e.dialogos.textos().mid(1), (QStringList{importacion::mensajes::kPreguntaDatanet,
                                                       importacion::mensajes::kImportacionFinalizada}));
    EXPECT_EQ(caption(), QStringLiteral("Aceptar"));
    const auto der = derecha();
    ASSERT_EQ(der.size(), 12u);
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 12);
    for (const char* importe :
         {"12500.00", "-8430.75", "9870.63", "3000.00", "2400.00", "-1250.00", "-85.30"})
        EXPECT_EQ(por(der, importe).conciliado, 0) << importe;

    comparar();
    terminar();
    int pares = 0;
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i) pares += m.Lvw.fila(i).marcada ? 1 : 0;
    EXPECT_EQ(pares, 8);

    // "the bank mode goes on from its step 10", to the end.
    bancoHastaElPasoDiez();
    pasosDiezAVeintidos();
}

// The DATANET import after extracto.csv was imported, compared, saved and "Quitar" pressed on the
// right list: "Quitar" takes only the unticked movements, the import deletes nothing and adds the
// bank's twelve again (the CSV writes voucher 000101 where the DATANET file writes 000000000101), as
// the question says before the person answers it.
TEST_F(CaminoDemoBanco, DatanetTrasElCsvGrabadoYQuitarAgregaLoQueDiceLaPregunta) {
    paso1();
    enOrigen = [this](importacion::FrmArchivo& o) { pulsar(&o, QStringLiteral("Aceptar")); };
    barra2("Importar");
    ASSERT_EQ(derecha().size(), 12u);
    barra2("Comparar");
    // "Grabar" saves and closes; the number typed again opens it with its unticked rows.
    barra1(BotonUtilVox::Grabar);
    ASSERT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("CONCILIADO = 1")), 8);
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 4);
    e.dialogos.responder(respuesta::kSi);
    clic(ctl::CmdQuitarD);
    EXPECT_EQ(derecha().size(), 8u);

    e.dialogos.limpiar();
    m.configuracion.chkExcel = false;
    m.configuracion.ChkDatanet = true;
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responderArchivo(archivosDemo.datanet);
    barra2("Importar");
    EXPECT_EQ(e.dialogos.textos(), (QStringList{importacion::mensajes::kPreguntaDatanet,
                                                importacion::mensajes::kImportacionFinalizada}));
    EXPECT_EQ(derecha().size(), 20u);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("CONCILIADO = 1")), 8);
    const QString& pregunta = importacion::mensajes::kPreguntaDatanet;
    EXPECT_TRUE(pregunta.startsWith(
        QStringLiteral("Esta acción inicializará completamente la conciliación seleccionada")));
    for (const char* dice : {"No se borra ningún movimiento", "de otro archivo", "se agrega otra vez",
                             "solo los movimientos sin marcar"})
        EXPECT_TRUE(pregunta.contains(QString::fromUtf8(dice))) << dice;

    // The same file again adds nothing.
    e.dialogos.limpiar();
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responderArchivo(archivosDemo.datanet);
    barra2("Importar");
    EXPECT_EQ(derecha().size(), 20u);
    ASSERT_FALSE(e.dialogos.textos().isEmpty());
    EXPECT_EQ(e.dialogos.textos().last(), importacion::mensajes::sinMovimientosNuevos(archivosDemo.datanet));
}

INSTANTIATE_TEST_SUITE_P(Antes, CaminoDemoDatanet,
                         ::testing::Values(Antes::Nada, Antes::PasoNueveYCancelar, Antes::PasoNueveGrabado),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Antes::Nada:
                                     return std::string("DemoNueva");
                                 case Antes::PasoNueveYCancelar:
                                     return std::string("TrasElPasoNueveDelBancoYCancelar");
                                 case Antes::PasoNueveGrabado:
                                     return std::string("TrasElPasoNueveGrabado");
                             }
                             return std::string();
                         });

class CaminoDemoCuenta : public CaminoDelReadme {
  protected:
    CaminoDemoCuenta() : CaminoDelReadme(QStringLiteral("CTA")) {}
};

TEST_F(CaminoDemoCuenta, LosPagosDelMesComoLoDiceElReadme) {
    // Account mode, started by the README's command; the suppliers' account and the month on
    // both sides.
    empezar(kCaminoCuenta);
    EXPECT_TRUE(escrito().endsWith(QStringLiteral("scripts/demo cta")));
    cargar({QStringLiteral("IdConciliacion"), QStringLiteral("CUENTA"), QStringLiteral("FechaD"),
            QStringLiteral("FechaH"), QStringLiteral("FechaD2"), QStringLiteral("FechaH2")});
    EXPECT_EQ(m.etiqueta(etq::LblDescCuenta), QStringLiteral("Proveedores"));
    pulsar(&v.ventana, caption());
    ASSERT_EQ(izquierda().size(), 4u);
    ASSERT_EQ(derecha().size(), 6u);

    // "Comparar" pairs each payment with its invoice; the two still owed stay open.
    comparar();
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i) EXPECT_TRUE(m.Lvw.fila(i).marcada) << i;
    int abiertas = 0;
    for (qint64 i = 0; i < m.Lvw2.cantidadMostradas(); ++i) abiertas += m.Lvw2.fila(i).marcada ? 0 : 1;
    EXPECT_EQ(abiertas, 2);

    // "Finalizar", "Sí" twice: the report lists both sides.
    finalizar();
    terminar();
    ASSERT_EQ(testigos.size(), 1u);
    EXPECT_EQ(testigos.front().plantilla, QStringLiteral("ConciliacionCuentas"));

    // Beyond the README: the finalized one opened again and closed, the next reconciliation starts
    // with both periods open to typing.
    tipear(QStringLiteral("IdConciliacion"), numeroTexto);
    barra1(BotonUtilVox::Cancelar);
    EXPECT_TRUE(m.TxtFields.habilitada(QStringLiteral("FechaD2")));
    EXPECT_TRUE(m.TxtFields.habilitada(QStringLiteral("FechaH2")));
}

}  // namespace
}  // namespace trelvada::prueba
