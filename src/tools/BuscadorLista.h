#pragma once

#include <QStringList>
#include <optional>

#include "tools/ListaVista.h"

namespace trelvada::herramientas {

// The find window's logic: "find next" over a list, one row at a time, in one column or in all
// of them ("Todos"), never wrapping to the first row.
class BuscadorLista {
  public:
    static constexpr const char* kTodos = "Todos";

    // Hands over the list to search; on a new window the column choice is refilled.
    void fijarLista(ListaVista* lista) {
        if (lista != lista_) quitarNegrita();  // the hit stays bold on no list it left
        lista_ = lista;
    }
    ListaVista* lista() const { return lista_; }

    // CargarColumnas: "Todos" and every non-blank column title, "Todos" chosen.
    void CargarColumnas();
    const QStringList& columnas() const { return columnas_; }
    QString eleccion() const { return eleccion_; }
    void elegirColumna(const QString& titulo);  // a choice in "Buscar en"
    void fijarTexto(const QString& texto);      // a change of the search text
    QString textoBuscado() const { return texto_; }

    // The column position for a title (trimmed, without regard to case); 0 when none matches.
    int IndiceColumna(const QString& titulo) const;

    struct Hallazgo {
        qint64 fila = -1;
        int columna = 0;
        QString textoCelda;
        qsizetype inicioSeleccion = 0;  // first occurrence, from 0
        qsizetype largoSeleccion = 0;
    };
    // Finds the next match; nothing when the list has no more (the search button is then off).
    std::optional<Hallazgo> BuscarSiguiente();

    bool buscarHabilitado() const { return habilitado_; }
    qint64 indiceActual() const { return indiceActual_; }

    // Returns the last hit's cell to normal weight (on reset and close).
    void quitarNegrita();

  private:
    void reiniciar();

    ListaVista* lista_ = nullptr;
    QStringList columnas_;
    QString eleccion_ = QString::fromLatin1(kTodos);
    QString texto_;
    qint64 indiceActual_ = 0;  // 1-based row of the last hit; 0 = start at the first row
    int columnaActual_ = 0;
    bool habilitado_ = true;
    bool hayNegrita_ = false;
};

}  // namespace trelvada::herramientas
