// The reconciliation window on the small screens of an office (1024x768, 1366x768), offscreen, with
// the demo's month loaded: every shown amount whole in its cell, every toolbar command reachable,
// no label over another, in both modes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include "endtoend/CaminoConciliacion.h"
#include "import/forms/FrmArchivo.h"
#include "platform/forms/UtilVox.h"

namespace trelvada::prueba {
namespace {

// A list as the failure shows it, one entry a line.
std::string lineas(const QStringList& l) {
    return l.join(QLatin1Char('\n')).toStdString();
}

struct CasoPantalla {
    const char* modo;
    QSize tamano;
};

class PantallaChica : public CaminoConciliacion, public ::testing::WithParamInterface<CasoPantalla> {
  protected:
    PantallaChica()
        : CaminoConciliacion(QString::fromLatin1(GetParam().modo), Empresa::Demo, QDate(2026, 12, 15)) {
        // The source window: "Aceptar" on the account's statement file.
        v.alDialogo = [](QWidget* w) {
            if (qobject_cast<importacion::FrmArchivo*>(w))
                for (auto* b : w->findChildren<QAbstractButton*>())
                    if (b->isVisible() && b->isEnabled() &&
                        b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Aceptar"))
                        return b->click();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        };
        v.ventana.resize(GetParam().tamano);
        QCoreApplication::processEvents();
    }

    // The README's month: number, account, period(s), "Cargar >>>", and in bank mode the statement.
    void cargarMes() {
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        tipear(QStringLiteral("CUENTA"), m.banco() ? QStringLiteral("11102") : QStringLiteral("21101"));
        tipear(QStringLiteral("FechaD"), QStringLiteral("01/11/2026"));
        tipear(QStringLiteral("FechaH"), QStringLiteral("30/11/2026"));
        if (!m.banco()) {
            tipear(QStringLiteral("FechaD2"), QStringLiteral("01/11/2026"));
            tipear(QStringLiteral("FechaH2"), QStringLiteral("30/11/2026"));
        }
        clic(ctl::CmdEjecutar);
        if (m.banco()) barra2("Importar");
        ASSERT_GT(m.Lvw.cantidadMostradas(), 0);
        ASSERT_GT(m.Lvw2.cantidadMostradas(), 0);
        QCoreApplication::processEvents();
    }

    // The amounts of a list that do not show whole, as "row: text": against their column (every
    // row), and against what the list shows of their cell (the rows in view).
    QStringList importesCortados(Lado lado) {
        QTreeView* vista = v.ventana.vista(lado);
        const int columna = m.lista(lado).columnaImporte();
        const QFontMetrics fm(vista->font());
        // The item view draws a cell's text inside a margin on each side.
        const int margen =
            2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
        const QRect visible = vista->viewport()->rect();
        QStringList r;
        for (int fila = 0; fila < vista->model()->rowCount(); ++fila) {
            const QModelIndex i = vista->model()->index(fila, columna);
            const QString texto = i.data().toString();
            const int necesita = fm.horizontalAdvance(texto) + margen;
            const QRect celda = vista->visualRect(i);
            const bool enVista = celda.intersects(visible);
            const int muestra = enVista ? celda.intersected(visible).width() : vista->columnWidth(columna);
            if (necesita > muestra)
                r << QStringLiteral("%1: \"%2\" necesita %3, muestra %4")
                         .arg(fila)
                         .arg(texto)
                         .arg(necesita)
                         .arg(muestra);
        }
        return r;
    }

    // The toolbar commands a person cannot reach: neither whole inside the window and its toolbar
    // (and clear of the other toolbar) nor in the menu of the toolbar's extension button.
    QStringList comandosInalcanzables() {
        QStringList r;
        UtilVox* barras[] = {v.ventana.barra1(), v.ventana.barra2()};
        const QRect ventana = v.ventana.rect();
        for (int k = 0; k < 2; ++k) {
            UtilVox* barra = barras[k];
            UtilVox* otra = barras[1 - k];
            const QRect rBarra(barra->mapTo(&v.ventana, QPoint(0, 0)), barra->size());
            const QRect rOtra(otra->mapTo(&v.ventana, QPoint(0, 0)), otra->size());
            // The extension button opens the menu of what the toolbar has no room for; a click at
            // its centre reaches it.
            auto* extension = barra->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            const bool extensionVisible =
                extension && extension->isVisible() &&
                ventana.contains(extension->mapTo(&v.ventana, extension->rect().center())) &&
                !rOtra.contains(extension->mapTo(&v.ventana, extension->rect().center()));
            for (QAction* a : barra->actions()) {
                if (!a->isVisible()) continue;
                QWidget* w = barra->widgetForAction(a);
                if (w && w->isVisible()) {
                    const QRect rBoton(w->mapTo(&v.ventana, QPoint(0, 0)), w->size());
                    if (ventana.contains(rBoton) && rBarra.contains(rBoton) && !rOtra.intersects(rBoton))
                        continue;
                } else if (extensionVisible) {
                    continue;
                }
                r << a->text();
            }
        }
        return r;
    }

    // The toolbar buttons not shown in the window's face (a bigger face pushes commands off).
    QStringList botonesEnOtraCara() {
        QStringList r;
        for (UtilVox* barra : {v.ventana.barra1(), v.ventana.barra2()})
            for (QAction* a : barra->actions())
                if (QWidget* w = barra->widgetForAction(a);
                    w && a->isVisible() && w->font() != v.ventana.font())
                    r << a->text() + ": " + w->font().toString();
        return r;
    }

    // Labels, buttons and check boxes of the lists' tab and the counters strip whose places
    // intersect, as "name / name".
    QStringList etiquetasSolapadas() {
        std::vector<QWidget*> hojas;
        for (QWidget* raiz :
             {v.ventana.widget(QStringLiteral("SSTab1")), v.ventana.widget(QStringLiteral("FrmContador"))})
            for (QWidget* w : raiz->findChildren<QWidget*>())
                if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) && w->isVisible() &&
                    !qobject_cast<QAbstractItemView*>(w->parentWidget()) && !w->objectName().isEmpty())
                    hojas.push_back(w);
        QStringList r;
        for (size_t i = 0; i < hojas.size(); ++i)
            for (size_t j = i + 1; j < hojas.size(); ++j) {
                const QRect a(hojas[i]->mapTo(&v.ventana, QPoint(0, 0)), hojas[i]->size());
                const QRect b(hojas[j]->mapTo(&v.ventana, QPoint(0, 0)), hojas[j]->size());
                if (a.intersects(b)) r << hojas[i]->objectName() + " / " + hojas[j]->objectName();
            }
        return r;
    }
};

TEST_P(PantallaChica, ImportesEnterosComandosAlcanzablesYEtiquetasSinSolaparse) {
    ASSERT_NO_FATAL_FAILURE(cargarMes());
    for (Lado lado : {Lado::Izquierda, Lado::Derecha})
        EXPECT_EQ(lineas(importesCortados(lado)), "") << (lado == Lado::Izquierda ? "izquierda" : "derecha");
    EXPECT_EQ(lineas(comandosInalcanzables()), "");
    EXPECT_EQ(lineas(botonesEnOtraCara()), "");
    EXPECT_EQ(lineas(etiquetasSolapadas()), "");
}

// An amount wider than the column's template widens the column; where the list has no room for
// it, the list scrolls sideways to show it whole.
TEST_P(PantallaChica, UnImporteAnchoEnsanchaLaColumnaYLaListaSeDesplaza) {
    ASSERT_NO_FATAL_FAILURE(cargarMes());
    for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
        ListaConciliacion& lista = m.lista(lado);
        FilaLista ancha = lista.fila(0);
        ancha.id = 0;
        ancha.importe = Moneda::desdeDiezmilesimos(-9223372036854775807LL);
        lista.agregar(std::move(ancha));
        QCoreApplication::processEvents();
        QTreeView* vista = v.ventana.vista(lado);
        const QModelIndex i =
            vista->model()->index(static_cast<int>(lista.cantidadMostradas() - 1), lista.columnaImporte());
        vista->scrollTo(i);
        QCoreApplication::processEvents();
        EXPECT_EQ(lineas(importesCortados(lado).filter(QStringLiteral("922"))), "");
    }
}

// Each list's rows are tall enough for their check boxes, with the margin the style keeps above
// and below them, whether or not the rows show an icon yet (account mode's first load shows none).
TEST_P(PantallaChica, LasCasillasCabenEnSusFilas) {
    ASSERT_NO_FATAL_FAILURE(cargarMes());
    for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
        QTreeView* vista = v.ventana.vista(lado);
        const QStyle* s = vista->style();
        const int casilla = s->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, vista) +
                            2 * s->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, vista);
        ASSERT_GT(vista->model()->rowCount(), 0);
        for (int fila = 0; fila < vista->model()->rowCount(); ++fila)
            EXPECT_GE(vista->visualRect(vista->model()->index(fila, 0)).height(), casilla)
                << (lado == Lado::Izquierda ? "izquierda " : "derecha ") << fila;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PantallaChica,
    ::testing::Values(CasoPantalla{"BCO", QSize(1024, 768)}, CasoPantalla{"CTA", QSize(1024, 768)},
                      CasoPantalla{"BCO", QSize(1366, 768)}, CasoPantalla{"CTA", QSize(1366, 768)}),
    [](const auto& info) {
        return std::string(info.param.modo) + "_" + std::to_string(info.param.tamano.width());
    });

}  // namespace
}  // namespace trelvada::prueba
