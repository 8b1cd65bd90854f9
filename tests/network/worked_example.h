/*
 * Holds one network as text with the tables expected from it, for tests to read in and compare
 * whole. The strings depend on one another: the inverts of the result table set the depths behind
 * the quantities, and a budget row multiplies the quantity as printed by its price, 305,00 ·
 * 104,81 = 31967,05. A change to the input or to a design rule therefore has to be carried through
 * the tables after it. They hold only for the populations given with the input; other tests pass
 * the same input with other parameters and expect other cells.
 */
#pragma once
// The six-segment network of the worked example: its file and the result
// table that esgotos-calc rede writes for it with decimal comma.
#include <string>

namespace esgotos::network {

// Parameters: populacao_inicial 2000, populacao_final 3000.
inline const std::string kExampleInput =
    "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante;vazao_concentrada_inicial;"
    "vazao_concentrada_final\n"
    "T1;PV1;PV2;80,00;104,200;103,100;;\n"
    "T2;PV2;PV3;75,00;103,100;102,200;;\n"
    "T3;PV4;PV3;60,00;102,900;102,200;1,50;2,00\n"
    "T4;PV3;PV5;90,00;102,200;101,800;;\n"
    "T5;PV5;PV6;70,00;101,800;102,100;;\n"
    "T6;PV6;PV7;100,00;102,100;100,900;;\n";

// T5 and T6 are the rows to watch. T5 climbs, (101,8 − 102,1)/70 = −0,00429, so it runs at its
// minimum slope, 0,00263, and deepens from 1,11 to 1,59 m. T6 starts at that invert and comes back
// to minimum cover: (100,508 − 99,800)/100 = 0,00708, flatter than the ground. Its final depth of
// water is less than T5's (0,405 against 0,483 of 200 mm), yet its invert stays at 100,508 instead
// of rising, which leaves T5 a degrau of 0,00. T6 has 0,00 as well because no segment follows it.
inline const std::string kExampleOutput =
    "trecho;pv_montante;pv_jusante;comprimento;vazao_inicial_montante;vazao_inicial_jusante;vazao_final_montante;"
    "vazao_final_jusante;diametro;declividade_terreno;declividade_minima;declividade;cota_terreno_montante;"
    "cota_terreno_jusante;cota_fundo_montante;cota_fundo_jusante;profundidade_montante;profundidade_jusante;"
    "degrau;lamina_inicial;lamina_final;velocidade_inicial;velocidade_final;velocidade_critica;tensao_trativa;"
    "situacao\n"
    "T1;PV1;PV2;80,00;0,000;0,702;0,000;1,263;150;0,01375;0,00455;0,01375;104,200;103,100;103,150;102,050;1,05;"
    "1,05;0,01;0,196;0,196;0,61;0,61;2,50;2,44;OK\n"
    "T2;PV2;PV3;75,00;0,702;1,360;1,263;2,447;150;0,01200;0,00455;0,01200;103,100;102,200;102,041;101,141;1,06;"
    "1,06;0,05;0,203;0,259;0,59;0,67;2,83;2,20;OK\n"
    "T3;PV4;PV3;60,00;1,500;2,026;2,000;2,947;150;0,01167;0,00395;0,01167;102,900;102,200;101,850;101,150;1,05;"
    "1,05;0,06;0,237;0,287;0,63;0,70;2,95;2,45;OK\n"
    "T4;PV3;PV5;90,00;3,386;4,175;5,395;6,816;150;0,00444;0,00281;0,00434;102,200;101,800;101,089;100,698;1,11;"
    "1,10;0,01;0,450;0,604;0,54;0,61;3,84;1,52;OK\n"
    "T5;PV5;PV6;70,00;4,175;4,789;6,816;7,921;200;-0,00429;0,00263;0,00263;101,800;102,100;100,692;100,508;1,11;"
    "1,59;0,00;0,365;0,483;0,46;0,53;4,15;1,05;OK\n"
    "T6;PV6;PV7;100,00;4,789;5,667;7,921;9,500;200;0,01200;0,00243;0,00708;102,100;100,900;100,508;99,800;1,59;"
    "1,10;0,00;0,307;0,405;0,69;0,80;3,91;2,47;OK\n";

// The quantities table of the design, --quantitativos with decimal comma.
inline const std::string kExampleQuantities =
    "item;unidade;quantidade\n"
    "tubo DN 150;m;305,00\n"
    "tubo DN 200;m;170,00\n"
    "escavação 0,0 a 1,5 m;m³;426,63\n"
    "escavação 1,5 a 3,0 m;m³;1,18\n"
    "escavação 3,0 a 4,5 m;m³;0,00\n"
    "escavação acima de 4,5 m;m³;0,00\n"
    "escoramento 0,0 a 1,5 m;m²;458,19\n"
    "escoramento 1,5 a 3,0 m;m²;0,00\n"
    "escoramento 3,0 a 4,5 m;m²;0,00\n"
    "escoramento acima de 4,5 m;m²;0,00\n"
    "reaterro;m³;417,08\n"
    "poço de visita 0,0 a 1,5 m;un;6\n"
    "poço de visita 1,5 a 3,0 m;un;1\n"
    "poço de visita 3,0 a 4,5 m;un;0\n"
    "poço de visita acima de 4,5 m;un;0\n"
    "poço de visita, profundidade total;m;8,07\n"
    "tubo de queda;un;0\n"
    "tubo de queda, altura total;m;0,00\n";

// The budget of those quantities at the default prices, --orcamento with
// decimal comma.
inline const std::string kExampleBudget =
    "item;unidade;quantidade;preco_unitario;total\n"
    "tubo DN 150;m;305,00;104,81;31967,05\n"
    "tubo DN 200;m;170,00;174,75;29707,50\n"
    "escavação 0,0 a 1,5 m;m³;426,63;11,13;4748,39\n"
    "escavação 1,5 a 3,0 m;m³;1,18;10,00;11,80\n"
    "escavação 3,0 a 4,5 m;m³;0,00;6,51;0,00\n"
    "escavação acima de 4,5 m;m³;0,00;6,33;0,00\n"
    "escoramento 0,0 a 1,5 m;m²;458,19;52,87;24224,51\n"
    "escoramento 1,5 a 3,0 m;m²;0,00;44,03;0,00\n"
    "escoramento 3,0 a 4,5 m;m²;0,00;39,01;0,00\n"
    "escoramento acima de 4,5 m;m²;0,00;39,01;0,00\n"
    "reaterro;m³;417,08;28,31;11807,53\n"
    "poço de visita 0,0 a 1,5 m;un;6;563,27;3379,62\n"
    "poço de visita 1,5 a 3,0 m;un;1;563,27;563,27\n"
    "poço de visita 3,0 a 4,5 m;un;0;563,27;0,00\n"
    "poço de visita acima de 4,5 m;un;0;563,27;0,00\n"
    "poço de visita, profundidade total;m;8,07;611,82;4937,39\n"
    "tubo de queda;un;0;0,00;0,00\n"
    "tubo de queda, altura total;m;0,00;104,81;0,00\n"
    "total;;;;111347,06\n";

}  // namespace esgotos::network
