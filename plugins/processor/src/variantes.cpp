/*
 * Defines the four variants as constants that differ only in machine, set-up reading mode, decimal
 * counts and outside-corner rule.
 */
#include "variante.h"

namespace talvora::proc {

const Variante variante_8050M{"8050M", Maquina::Fresa, false, 4, 4, EsquinaExterior::Arco};
const Variante variante_8025M{"8025M", Maquina::Fresa, true, 5, 5, EsquinaExterior::Arco};
const Variante variante_8050T{"8050T", Maquina::Torno, false, 4, 5, EsquinaExterior::ArcoSiMuyCerrada};
const Variante variante_8025T{"8025T", Maquina::Torno, true, 4, 5, EsquinaExterior::TresRectas};

} // namespace talvora::proc
