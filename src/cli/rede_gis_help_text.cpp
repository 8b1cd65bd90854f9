/*
 * Supplies the Portuguese help on drawn networks as one fixed text: how lines become segments and
 * manholes, where names and ground levels come from, and what the six drawing options do. Nothing
 * in it is computed, so a change to the options or their defaults must be repeated here by hand.
 */
#include "cli/rede_gis.h"

namespace esgotos {

std::string RedeGisHelpText() {
    // The raw string begins with a line break, which sets this part off from whatever is printed
    // before it, and its line breaks and column alignment are printed as typed. A closing
    // parenthesis followed directly by a double quote would end the literal early. The tolerance
    // of 0,05 repeats the default in RedeGisOptions. With it, ten tolerances are 0.5 m, so the 1 m
    // minimum given in the text applies; at 0.2 m the distance would be 2 m.
    return R"(
Rede desenhada: esgotos-calc rede [opções] DESENHO
  DESENHO é uma camada de linhas de um SIG ou um desenho de CAD, lido pela
  extensão: GeoPackage (.gpkg), Shapefile (.shp), GeoJSON (.geojson, .json),
  KML (.kml) ou DXF (.dxf, linhas e polilinhas). Cada linha vai no sentido
  do escoamento; uma linha de k vértices dá k - 1 trechos, e cada vértice é
  um PV; pontas e vértices mais próximos que a tolerância são um PV só. Os
  comprimentos vêm da geometria, em metros: uma camada em coordenadas
  geográficas é medida no fuso UTM do seu centro, uma sem sistema de
  coordenadas é tomada em metros. Campos com os nomes das colunas acima, ou
  os do QEsg (DC_ID, PVM, PVJ, CTM, CTJ, LENGTH, Q_CONC_INI, Q_CONC_FIM,
  REC_MIN; ETAPA 0 num trecho existente, com DIAMETER, CCM e CCJ), dão os
  nomes, as vazões, os diâmetros, os recobrimentos e os trechos existentes;
  numa camada do QEsg o nome do trecho é o DC_ID (o Trecho do QEsg é o
  número dentro do coletor), e LENGTH só é conferido com a geometria. Sem
  nomes, os trechos são T1, T2... e os PVs PV1, PV2... (ou os nomes da
  camada de --pvs), numerados das cabeceiras para jusante. A cota do
  terreno de cada PV vem, nesta ordem, dos campos da camada, da camada de
  --pvs, do modelo de --terreno ou do Z dos vértices; comprimentos ao
  centímetro, cotas ao milímetro. Uma ponta de linha a menos de dez
  tolerâncias (no mínimo 1 m) de outra linha, sem se ligar a ela, dá um
  aviso.
    --camada NOME           a camada de linhas (num DXF, a camada do desenho);
                            sem a opção, a única que houver
    --tolerancia M          distância, em metros, em que pontas e vértices
                            são um PV só; padrão: 0,05
    --pvs ARQUIVO           camada de pontos dos PVs, com a cota do terreno no
                            campo cota, cota_terreno ou COTA_TN e o nome no
                            campo pv, nome ou DC_ID; cada ponto vale pelo
                            nome do PV ou pela posição, dentro da tolerância
    --terreno ARQUIVO       modelo digital do terreno (um raster, como um
                            GeoTIFF), interpolado no ponto de cada PV
    --gpkg ARQUIVO          grava o projeto num GeoPackage (camadas trechos e
                            pvs, com estilo para o QGIS)
    --dxf ARQUIVO           grava a planta e os perfis num DXF para CAD
  --gpkg e --dxf precisam de um desenho, ou de um projeto salvo depois de
  importar um desenho: a planilha não tem coordenadas.
  Os erros de um desenho citam a feição (o seu FID) e o campo:
    feição N, campo C, "texto": mensagem
)";
}

}  // namespace esgotos
