#!/usr/bin/env python3
"""Writes a generated sewer network as a segment file for esgotos-calc rede.

    network_generate.py tree SEGMENTS [SEED]   several drainage basins, each a
                                               tree of long branches, rows shuffled,
                                               about 2 % of the pipes existing
    network_generate.py chain SEGMENTS         one single chain, listed from the
                                               outfall up

Delimiter ";" and decimal comma, as a Brazilian spreadsheet saves it.
Deterministic for a given seed.
"""
import argparse
import random
import sys

HEADER = ("trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante;"
          "vazao_concentrada_inicial;vazao_concentrada_final;diametro;existente;cota_fundo_montante;"
          "cota_fundo_jusante")


def br(value, decimals):
    return f"{value:.{decimals}f}".replace(".", ",")


def tree(count, seed):
    rng = random.Random(seed)
    basins = max(1, count // 2000)
    elevation = {}
    rows = []
    for basin in range(basins):
        size = count // basins + (1 if basin < count % basins else 0)
        outfall = f"B{basin}-PV0"
        elevation[outfall] = 100.0 + rng.uniform(0, 5)
        nodes = [outfall]
        for i in range(1, size + 1):
            # Mostly extend one of the recent manholes: long branches that
            # join, like streets feeding a trunk line.
            parent = nodes[max(0, len(nodes) - 1 - int(rng.expovariate(0.2)))]
            name = f"B{basin}-PV{i}"
            elevation[name] = elevation[parent] + rng.uniform(-0.3, 1.2)  # now and then uphill
            nodes.append(name)
            length = rng.uniform(30, 100)
            inflow = rng.uniform(0.5, 3.0) if rng.random() < 0.01 else 0.0
            fixed = "200" if rng.random() < 0.002 else ""
            # Now and then a pipe already built, its inverts about 1.3 m deep.
            existing = ["", "", ""]
            if rng.random() < 0.02:
                fixed = fixed or "200"
                up_invert = round(elevation[name] - 1.3, 3)
                down_invert = round(min(elevation[parent] - 1.3, up_invert - 0.005 * length), 3)
                existing = ["sim", br(up_invert, 3), br(down_invert, 3)]
            rows.append(";".join([
                f"B{basin}-T{i}", name, parent, br(length, 2), br(elevation[name], 3), br(elevation[parent], 3),
                br(inflow, 2) if inflow else "", br(inflow * 1.3, 2) if inflow else "", fixed] + existing))
    rng.shuffle(rows)
    return rows


def chain(count):
    rows = []
    for i in range(count - 1, -1, -1):
        up, down = 200.0 + 0.35 * (count - i), 200.0 + 0.35 * (count - i - 1)
        rows.append(f"T{i};PV{i};PV{i + 1};50,00;{br(up, 3)};{br(down, 3)};;;;;;")
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     epilog=__doc__.split("\n\n", 1)[1],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("shape", choices=("tree", "chain"), help="the network's shape")
    parser.add_argument("segments", type=int, help="how many segments")
    parser.add_argument("seed", type=int, nargs="?", default=1, help="the random seed of a tree (default 1)")
    arguments = parser.parse_args()
    if arguments.segments < 1:
        parser.error("SEGMENTS must be 1 or more")
    rows = tree(arguments.segments, arguments.seed) if arguments.shape == "tree" else chain(arguments.segments)
    sys.stdout.write(HEADER + "\n" + "\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
