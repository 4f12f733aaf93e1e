# usage.sh: sourced by every script of scripts/ that runs as a command, and by .ci/run,
# which then call usage before they do any work. A script's help is its opening comment
# (the lines after #! up to the first that is not a comment): what it does, what it
# installs, whether it needs root and about how long it takes.
#
#   usage [ACCEPTED...] -- "$@"
#
# prints that help and exits 0 when an argument is -h or --help, and stops with status 2
# and one line on an argument that the script does not take. ACCEPTED names what it
# takes: --NAME an option; --NAME... an option after which every argument is the
# script's own (a command to run); WORD... (no dash) arguments that are not options, such
# as suites or packages, which the script checks itself.
usage() {
    local accepted=() options_end= operands= word
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        case $1 in
            --*...) options_end+=" ${1%...} " ;;
            -*) accepted+=("$1") ;;
            *) operands=1 ;;
        esac
        shift
    done
    shift
    local name
    name=$(basename "$(dirname "$0")")/$(basename "$0")
    for word in "$@"; do
        [[ $options_end == *" $word "* ]] && break
        case $word in
            -h | --help)
                sed -n '2,/^[^#]/{/^#/!q;s/^# \{0,1\}//;p}' "$0"
                exit 0
                ;;
        esac
    done
    for word in "$@"; do
        [[ $options_end == *" $word "* ]] && return 0
        if [[ $word == -* ]]; then
            [[ " ${accepted[*]} " == *" $word "* ]] && continue
            echo "$name: no option $word; $name --help says what it takes" >&2
            exit 2
        elif [ -z "$operands" ]; then
            echo "$name: takes no argument ($word); $name --help says what it takes" >&2
            exit 2
        fi
    done
}
