# SPDX-License-Identifier: MIT
# bash completion for morvane-cli

_morvane_cli() {
    local cur prev words cword
    _init_completion || return

    local commands="info extract pack insert topng tobmp thumbnail help"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} != -* ]]; then
            command=${words[i]}
            break
        fi
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    case $prev in
        -o | --output)
            _filedir -d
            return
            ;;
        -i | --index)
            return
            ;;
        -b | --background)
            COMPREPLY=($(compgen -W "black white red green blue yellow cyan magenta gray
                silver maroon navy olive purple teal lime" -- "$cur"))
            return
            ;;
        -s | --size)
            COMPREPLY=($(compgen -W "16 32 48 64 128 256 512 1024" -- "$cur"))
            return
            ;;
    esac

    local options="--help"
    case $command in
        info) options+=" --json" ;;
        extract) options+=" --output --png --force" ;;
        pack) options+=" --force" ;;
        insert) ;;
        topng) options+=" --index --force" ;;
        tobmp) options+=" --background --index --force" ;;
        thumbnail) options+=" --size --force" ;;
        help)
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    else
        _filedir
    fi
} &&
    complete -F _morvane_cli morvane-cli
