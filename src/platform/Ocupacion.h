#pragma once

#include <QObject>

namespace trelvada {

// The program's busy state. A command that runs long work (a load, an import, a save, anything that
// lets the event loop run while it works) takes a hold for as long as it runs; while any hold is
// taken the windows that were open when it was taken receive no input (the form layer's
// RetencionEntrada does that). Windows opened during the hold (message boxes, a dialog the command
// shows, the progress notice) take input as usual; a command of such a window takes a hold of its
// own, which then covers it too.
class Ocupacion : public QObject {
    Q_OBJECT
  public:
    // The hold of one command: taken on construction, released on destruction.
    class Guardia {
      public:
        explicit Guardia(Ocupacion& ocupacion);
        ~Guardia();
        Guardia(const Guardia&) = delete;
        Guardia& operator=(const Guardia&) = delete;

      private:
        Ocupacion& ocupacion_;
    };

    bool ocupado() const { return retenciones_ > 0; }
    int retenciones() const { return retenciones_; }

  signals:
    // One per hold, in nested order: every `tomada` is followed by its `liberada`.
    void tomada();
    void liberada();
    // The program became busy (true) or idle again (false).
    void cambio(bool ocupado);

  private:
    int retenciones_ = 0;
};

}  // namespace trelvada
