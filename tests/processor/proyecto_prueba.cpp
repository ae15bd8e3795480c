/*
 * Gives each processor test a throw-away project folder that is also the working directory while
 * the project lives, so relative paths resolve inside it. Files are named pieza plus an extension:
 * ficheros_fresa and ficheros_torno fill the project, set-up and tool files, and a test writes the
 * work file from bloque or bloque_torno blocks. ejecutar then runs the processor in-process, and
 * registros or cuerpo read back the command stream.
 */
#include "proyecto_prueba.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace talvora::proc::prueba {

namespace fs = std::filesystem;

ProyectoPrueba::ProyectoPrueba()
{
    // mkdtemp replaces the six X characters in place, so plantilla holds the created folder's name
    // afterwards.
    char plantilla[] = "/tmp/talvora-proc-XXXXXX";
    if (!mkdtemp(plantilla)) throw std::runtime_error("mkdtemp");
    dir_ = plantilla;
    // The previous working directory is saved before the change, so the destructor can return to
    // it.
    anterior_ = fs::current_path();
    fs::current_path(dir_);
}

ProyectoPrueba::~ProyectoPrueba()
{
    // The error_code overloads keep the destructor from throwing; leaving the folder before
    // removing it keeps the process out of a deleted directory.
    std::error_code ec;
    fs::current_path(anterior_, ec);
    fs::remove_all(dir_, ec);
}

void ProyectoPrueba::escribir(const std::string& extension, const std::string& texto) const
{
    // Binary mode keeps the CRLF line ends of the texts exactly as given.
    std::ofstream(ruta(extension), std::ios::binary) << texto;
}

void ProyectoPrueba::ficheros_fresa() const
{
    escribir(".prj", "[MAQUINA]\r\nMaquina = fresa.mch\r\nTipoMaquina = Fresa\r\nPosicionCambioHta = 0,0,100\r\n"
                     "TiempoCambio = 2.5\r\nPosTorreta = 0\r\nAvanceG00 = 5000\r\n[BRUTO]\r\n[TOOLS]\r\n"
                     "Tool=T1.1:^Plana _NumHta=1 _Corrector=1 _Descrip=Plana Quadrant=1 Type=FLAT Part_number= "
                     "D=10.00000 H=50.00000 _D=10.00000 _H=50.00000 _DesgR=0.00000 _DesgL=0.00000 color=0 \r\n"
                     "Tool=T2.3:^Bola _NumHta=2 _Corrector=3 _Descrip=Bola Quadrant=1 Type=BALL Part_number= "
                     "D=6.00000 H=40.00000 _D=6.00000 _H=40.00000 _DesgR=0.00000 _DesgL=0.00000 color=0 \r\n"
                     "[ORIGEN]\r\n");
    escribir(".stp", ";*SETUP FILE  (v2.2, August 1998)\r\n\r\n[MACHINE]\r\nToolChange_position = [0,0,100]\r\n"
                     "ToolChange_delay = 2.5\r\n\r\n[STOCK]\r\nSTK_file = <NONE>\r\n"
                     "STOCK=BOX xyz0=[0,0,-20] Lengths=[100,80,20]\r\n"
                     "STOCK=BOX_FIXT xyz0=[-20,5,-30] Lengths=[20,70,20]\r\n"
                     "STOCK=BOX_FIXT xyz0=[100,5,-30] Lengths=[20,70,20]\r\n"
                     "Origin_Relocation = [0,0,0]\r\n\r\n[TOOLS]\r\n");
    // Tool lines in the converted milling form, numbered 20000 and 20001 in tool order.
    escribir(".tol", "*T1.1\r\n20000 T1.1 1 10 0 0 0 67.50000 0 50 0 0 0 0 0 0 0\r\n"
                     "*T2.3\r\n20001 T2.3 2 6 0 0 0 74.50000 0 40 0 0 0 0 0 0 0\r\n");
}

void ProyectoPrueba::ficheros_torno() const
{
    escribir(".prj", "[MAQUINA]\r\nTipoMaquina = Torno\r\nPosicionCambioHta = 100,0,200\r\nPosTorreta = 1\r\n"
                     "AvanceG00 = 8000\r\n[TOOLS]\r\n"
                     "Tool=T1.1:^Desbaste _NumHta=1 _Corrector=1 Type=DIAMOND Part_number= NTGNAME=<USER> "
                     "_DesgR=0.00000 _DesgL=0.00000 _DiametroDesg=0.00000 _LongitudDesg=0.00000 r=0.80000 "
                     "_CodForma=3 P.Pnt=[0.0,0.0] color=0 \r\n"
                     "Tool=T2.2:^Acabado _NumHta=2 _Corrector=2 Type=TRIANGLE Part_number= NTGNAME=<USER> "
                     "_DesgR=0.10000 _DesgL=-0.20000 _DiametroDesg=1.00000 _LongitudDesg=2.00000 r=0.40000 "
                     "_CodForma=0 P.Pnt=[0.0,0.0] color=0 \r\n");
    escribir(".stp", "[MACHINE]\r\nToolChange_position = [100,0,200]\r\nToolChange_delay = 1\r\n\r\n[STOCK]\r\n"
                     "STK_file = <NONE>\r\nSTOCK=CYLINDER_Z xyz0=[-25,-25,0] Diameter=50 Height=100\r\n"
                     "STOCK=CYLHOLE_Z xyz0=[-5,-5,80] Diameter=10 Height=20\r\n"
                     "STOCK=ZCYL_FIXT xyz0=[-32.5,-32.5,0] Diameter=65 Height=30\r\n"
                     "Origin_Relocation = [0,0,0]\r\n");
    // Tool lines in the turning form, each tool's entry opened by 22999.
    escribir(".tol", "*T1.1\r\n22999\r\n22001 1 2 3\r\n22004 0 0.000000 T1.1\r\n"
                     "*T2.2\r\n22999\r\n22001 4 5 6\r\n23004 1 0.000000 T2.2\r\n");
}

int ProyectoPrueba::ejecutar(const Variante& v, int compensado, const std::string& salida) const
{
    return ejecutar_procesador(v, ruta(".$$$").c_str(), ruta(".tol").c_str(), ruta(salida).c_str(),
                               ruta(".stp").c_str(), compensado);
}

std::string ProyectoPrueba::leer(const std::string& extension) const { return leer_fichero(ruta(extension)); }

std::vector<std::string> ProyectoPrueba::registros(const std::string& extension) const
{
    return partir_lineas(leer(extension));
}

// The milling and turning error files differ only in letter case, which matters on a
// case-sensitive file system; a test reads both to cover either.
std::string ProyectoPrueba::error_fresa() const { return leer_fichero(dir_ / "ERRORES.$$$"); }
std::string ProyectoPrueba::error_torno() const { return leer_fichero(dir_ / "errores.$$$"); }

std::string leer_fichero(const fs::path& p)
{
    // A file that cannot be opened leaves the stream empty, so the result is an empty string.
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> partir_lineas(const std::string& texto)
{
    std::vector<std::string> lineas;
    std::istringstream s(texto);
    // getline splits on newlines only, so lines of CRLF text keep their trailing carriage return;
    // a final newline adds no empty line.
    for (std::string l; std::getline(s, l);) lineas.push_back(l);
    return lineas;
}

std::vector<std::string> cuerpo(const std::vector<std::string>& registros)
{
    for (std::size_t i = 0; i < registros.size(); ++i)
        if (registros[i] == "1 32601 Start") return {registros.begin() + static_cast<long>(i) + 1, registros.end()};
    return {};
}

namespace {
std::string cota(double v)
{
    char t[32];
    // Fixed width 10 with four decimals, right-aligned: 1 becomes 1.0000 with four leading spaces.
    std::snprintf(t, sizeof t, "%10.4f", v);
    return t;
}
} // namespace

std::string bloque(const std::string& campos, double x, double y, double z, double cx, double cy, double cz)
{
    // Every block is numbered N1 and uses plain newlines; the second line holds the end point and
    // the third holds cx, cy and cz, each value separated by five spaces.
    return "N1," + campos + "\n" + cota(x) + "     " + cota(y) + "     " + cota(z) + "\n" + cota(cx) + "     " +
           cota(cy) + "     " + cota(cz) + "\n";
}

std::string bloque_torno(const std::string& campos, double x, double z, double cx, double cz)
{
    // The turning form carries only X and Z on each coordinate line.
    return "N1," + campos + "\n" + cota(x) + "     " + cota(z) + "\n" + cota(cx) + "     " + cota(cz) + "\n";
}

} // namespace talvora::proc::prueba
