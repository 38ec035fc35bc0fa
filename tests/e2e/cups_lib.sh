# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A private print queue for the end-to-end scripts: a CUPS scheduler of the
# test's own, listening only on a socket in WORK, with one CUPS-PDF printer
# whose PDFs land in WORK. CUPS-PDF reads its settings only from /etc/cups,
# by the name in its device address, so one file of a name unique to this run
# goes there and is removed on exit. Sourced after e2e_lib.sh.

CUPS_PID=''
CUPS_PDF_CONF=''

# start_cups: on success sets CUPS_SERVER (exported, so the program's print
# dialog sees only this scheduler), PRINT_QUEUE and PRINTED (the folder the
# PDFs arrive in). Otherwise returns 1 with the reason in CUPS_UNAVAILABLE.
start_cups()
{
    CUPS_UNAVAILABLE=''
    local tool
    for tool in cupsd lpadmin lpstat; do
        command -v "$tool" >/dev/null || { CUPS_UNAVAILABLE="$tool is missing (scripts/setup.sh installs cups)"; return 1; }
    done
    [[ -x /usr/lib/cups/backend/cups-pdf && -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]] ||
        { CUPS_UNAVAILABLE="the CUPS-PDF printer is missing (scripts/setup.sh installs printer-driver-cups-pdf)"; return 1; }
    # CUPS-PDF refuses to run without root.
    [[ $(id -u) -eq 0 ]] || { CUPS_UNAVAILABLE="the CUPS-PDF printer needs root"; return 1; }

    local root=$WORK/cups
    PRINTED=$root/pdf
    mkdir -p "$root/etc/ppd" "$root/spool/tmp" "$root/cache" "$root/state" "$root/log" "$PRINTED"
    # The filters run as the scheduler's own user (lp), which must reach the spool.
    chmod 755 "$WORK" "$root"
    cat >"$root/etc/cupsd.conf" <<CONF
Listen $root/cups.sock
Browsing No
WebInterface No
LogLevel info
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$root/etc/cups-files.conf" <<CONF
ServerRoot $root/etc
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
Printcap $root/printcap
CONF
    local name
    name=zelvorin-e2e-$(basename "$WORK" | tr -dc 'A-Za-z0-9')
    CUPS_PDF_CONF=/etc/cups/cups-pdf-$name.conf
    mkdir -p /etc/cups
    cat >"$CUPS_PDF_CONF" <<CONF
Out $PRINTED
AnonDirName $PRINTED
Log $root/log
CONF
    cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" >"$root/log/cupsd.out" 2>&1 &
    CUPS_PID=$!
    export CUPS_SERVER=$root/cups.sock
    local deadline=$((SECONDS + 30))
    until lpstat -r 2>/dev/null | grep -q 'is running'; do
        if ! kill -0 "$CUPS_PID" 2>/dev/null || ((SECONDS >= deadline)); then
            CUPS_UNAVAILABLE="cupsd did not start: $(tail -3 "$root/log/cupsd.out" "$root/log/error_log" 2>/dev/null | tr '\n' ' ')"
            stop_cups
            return 1
        fi
        sleep 0.1
    done
    PRINT_QUEUE=zelvorin-pdf
    lpadmin -p "$PRINT_QUEUE" -E -v "cups-pdf:/$name" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>"$root/log/lpadmin.err" &&
        lpadmin -d "$PRINT_QUEUE" 2>>"$root/log/lpadmin.err" ||
        { CUPS_UNAVAILABLE="lpadmin failed: $(cat "$root/log/lpadmin.err")"; stop_cups; return 1; }
    log "CUPS on $CUPS_SERVER with the PDF printer $PRINT_QUEUE"
}

stop_cups()
{
    stop_process "$CUPS_PID"
    CUPS_PID=''
    unset CUPS_SERVER
    [[ -z $CUPS_PDF_CONF ]] || rm -f "$CUPS_PDF_CONF"
    CUPS_PDF_CONF=''
}

# printed_pdf: the one PDF the queue has written, once its job is done.
printed_pdf()
{
    local files
    files=$(find "$PRINTED" -maxdepth 1 -name '*.pdf' 2>/dev/null)
    [[ -n $files && $(wc -l <<<"$files") -eq 1 ]] || return 1
    # Done when the queue holds no job any more.
    [[ -z $(lpstat -o 2>/dev/null) ]] || return 1
    PRINTED_PDF=$files
}
