// talvora-picture JOB IMAGE VIEWS: plays the job and writes the machined part as a PNG, for talvora-sim,
// which starts it as an isolated call and reads its answer.
#include "PartImage.h"

#include "pipeline/RespuestaAislada.h"

#include "common/NumberFormat.h"

#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    talvora::ResponderAislado([&] {
        const std::optional<int> views = argc == 4 ? talvora::parseInteger(argv[3]) : std::nullopt;
        if (!views) throw std::runtime_error("usage: talvora-picture JOB IMAGE VIEWS");
        const std::string error = talvora::sim::EscribirImagen(argv[1], argv[2], *views);
        if (!error.empty()) throw std::runtime_error(error);
        return 0;
    });
}
