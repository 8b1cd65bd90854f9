#include "cli/help_text.h"

namespace esgotos {

const std::string_view kHelpText = R"(Uso: esgotos-calc [--decimal C] [--thousands C] < entrada > saída

Calcula em lote, com o mesmo código e os mesmos textos das janelas do Esgotos,
o dimensionamento do trecho, a velocidade (Macedo) e o tirante. Lê linhas da
entrada padrão e escreve, para cada uma, uma linha na saída padrão. Os campos
das linhas são separados por tabulação.

Comandos (um por linha, seguido dos textos das caixas, nesta ordem):
  segmento    Edit3 Edit4 Edit1 Edit2 Edit12
              população atual, comprimento do trecho (m), cota de montante (m),
              cota de jusante (m), comprimento total (m)
  velocidade  Edit9 Edit10
              vazão (m³/s), declividade (m/m)
  tirante     material H/D Edit3 Edit4 Edit2 Edit5
              material: RbConcrOrdinario, RbConcreliso, RbPVC, RbTuboConcreto,
                RbFerroFundido, ou vazio (nenhum selecionado)
              H/D: Rb90, Rb80, Rb75, Rboutra, ou vazio (nenhuma selecionada)
              vazão (L/s), diâmetro (mm), declividade (m/m), limite de E
              (lido só com Rboutra; nos outros casos pode ficar vazio)
  Os textos vão às conversões exatamente como vêm, espaços incluídos.

Saída (uma linha para cada linha lida, campos separados por tabulação):
  segmento    Edit5 Edit6 Edit7 Edit8 Label10 Label12 Label14 Label16
              Label18 Label23 Label25
  velocidade  Edit11
  tirante     [mensagem] Label9 Label11 Label7
              a mensagem "Vou começar o cálculo com diâmetro = 100 mm" vem
              primeiro quando a janela a mostraria (diâmetro acima de 100)
  Quando o cálculo falha, saem os textos escritos antes da falha e um último
  campo "erro: " seguido do texto da caixa de erro (a mensagem e um ".").
  Uma linha mal formada (comando desconhecido, número errado de campos,
  material ou H/D desconhecidos) dá uma linha só com "erro: " e a explicação;
  o processamento segue na linha seguinte.
  Uma linha vazia, ou só de espaços e tabulações, dá uma linha vazia. Um "\r"
  no fim da linha é ignorado: arquivos com fim de linha CRLF funcionam.

Opções:
  --decimal C     separador decimal: exatamente um caractere
  --thousands C   separador de milhar: exatamente um caractere
  -h, --help      mostra esta ajuda
  Também se aceita --decimal=C e --thousands=C. Não servem de separador
  os caracteres da escrita dos números (algarismos, e, E, +, -, $, espaço)
  nem a tabulação, e os dois separadores devem ser diferentes. Sem as opções, os
  separadores vêm da localidade do ambiente (LC_ALL, depois LC_NUMERIC,
  depois LANG): o símbolo decimal e o de agrupamento valem quando têm
  exatamente um caractere; senão valem "." e ",". Em pt_BR: "," e ".".

Código de saída:
  0  todas as linhas foram lidas e respondidas, mesmo com erros de cálculo
     ou linhas mal formadas (procure "erro: " na saída)
  1  falha ao ler a entrada ou ao escrever a saída
  1  também quando uma linha falhou por outro motivo que não o cálculo
     (memória insuficiente, por exemplo): ela recebe "erro: " e a razão
  2  opções inválidas

Exemplo:
  printf 'velocidade\t0,05\t0,02\ntirante\tRbPVC\tRb75\t20\t150\t0,005\t\n' |
    esgotos-calc --decimal , --thousands .
  1,72
  Vou começar o cálculo com diâmetro = 100 mm	0,20676	0,20	0,1192
)";

}  // namespace esgotos
