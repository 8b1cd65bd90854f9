#!/usr/bin/env bash
# Builds the .deb from a configured and built tree and checks what it holds
# and what it declares. Usage: check_deb.sh BUILD_DIR
set -euo pipefail
build="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
echo "package: $(basename "$deb")"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
missing=0
for path in \
  ./usr/bin/esgotos \
  ./usr/bin/esgotos-calc \
  ./usr/share/applications/org.esgotos.Esgotos.desktop \
  ./usr/share/metainfo/org.esgotos.Esgotos.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/org.esgotos.Esgotos.svg \
  ./usr/share/icons/hicolor/48x48/apps/org.esgotos.Esgotos.png \
  ./usr/share/icons/hicolor/256x256/apps/org.esgotos.Esgotos.png; do
  if ! grep -qx "$path" <<<"$contents"; then echo "missing from the package: $path"; missing=1; fi
done
if ! grep -q '/lib/.*esgotos/esgotos-calc-qt\.so$' <<<"$contents"; then
  echo "missing from the package: esgotos-calc's Qt module"; missing=1
fi
if ! grep -q '/lib/.*esgotos/esgotos-calc-gis\.so$' <<<"$contents"; then
  echo "missing from the package: esgotos-calc's GIS module"; missing=1
fi
if grep -q -e '/lib/.*\.a$' -e '/include/' -e 'esgotos-screenshots' -e 'esgotos_bench' <<<"$contents"; then
  echo "the package holds build-only files:"; grep -e '\.a$' -e '/include/' -e 'screenshots' -e 'bench' <<<"$contents"
  missing=1
fi

# The network design window and its project files.
for path in \
  ./usr/bin/esgotos-rede \
  ./usr/share/applications/org.esgotos.EsgotosRede.desktop \
  ./usr/share/metainfo/org.esgotos.EsgotosRede.metainfo.xml \
  ./usr/share/mime/packages/org.esgotos.EsgotosRede.xml \
  ./usr/share/icons/hicolor/scalable/apps/org.esgotos.EsgotosRede.svg \
  ./usr/share/icons/hicolor/48x48/apps/org.esgotos.EsgotosRede.png; do
  if ! grep -qx "$path" <<<"$contents"; then echo "missing from the package: $path"; missing=1; fi
done
if ! grep -q '/lib/.*esgotos/esgotos-rede-files\.so$' <<<"$contents"; then
  echo "missing from the package: esgotos-rede's files module"; missing=1
fi
if grep -q 'esgotos-rede-screenshots\|network_window_bench' <<<"$contents"; then
  echo "the package holds the network window's build-only programs"; missing=1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6printsupport6 libxlsxwriter libgdal; do
  if ! grep -q "\b$lib" <<<"$depends"; then echo "not declared: $lib"; missing=1; fi
done
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-liberation fonts-dejavu-core qt6-translations-l10n; do
  if ! grep -q "\b$lib\b" <<<"$depends"; then echo "not declared: $lib"; missing=1; fi
done
# The packaged esgotos-calc finds its Qt module where it is installed: the
# locale's decimal comma gives the ";" delimiter.
root="$out/root"
dpkg-deb -x "$deb" "$root"
printf 'trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante\nT1;A;B;10;100;99\n' >"$out/rede.csv"
if table=$(LC_ALL=pt_BR.UTF-8 "$root/usr/bin/esgotos-calc" rede --populacao-inicial 10 "$out/rede.csv" 2>"$out/rede.err"); then
  grep -q '^trecho;pv_montante;' <<<"$table" || { echo "the packaged esgotos-calc did not take the locale"; missing=1; }
else
  echo "the packaged esgotos-calc failed:"; cat "$out/rede.err"; missing=1
fi
# ... and its GIS module: a drawn network (GeoJSON, about 11 m long).
printf '%s' '{"type":"FeatureCollection","features":[{"type":"Feature","properties":{"cota_montante":100,"cota_jusante":99},"geometry":{"type":"LineString","coordinates":[[-45.0,-23.0],[-45.0001,-23.0]]}}]}' >"$out/rede.geojson"
if table=$("$root/usr/bin/esgotos-calc" rede --decimal , --populacao-inicial 10 "$out/rede.geojson" 2>"$out/rede.err"); then
  grep -q '^T1;PV1;PV2;10,' <<<"$table" || { echo "the packaged esgotos-calc read the drawing wrong: $table"; missing=1; }
else
  echo "the packaged esgotos-calc failed on a drawing:"; cat "$out/rede.err"; missing=1
fi
# The packaged esgotos-rede finds its files module: the report of the same
# drawing, without a window.
if ! QT_QPA_PLATFORM=offscreen "$root/usr/bin/esgotos-rede" --relatorio "$out/rede.pdf" --populacao-inicial 10 \
     "$out/rede.geojson" 2>"$out/rede.err" || [ ! -s "$out/rede.pdf" ]; then
  echo "the packaged esgotos-rede failed on a drawing:"; cat "$out/rede.err"; missing=1
fi
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || { echo "architecture is not amd64"; missing=1; }
exit $missing
