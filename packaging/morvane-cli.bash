# SPDX-License-Identifier: MIT
# bash completion for morvane-cli

_morvane_cli() {
    local cur prev words cword
    _init_completion || return

    local commands="info check extract pack insert topng tobmp create thumbnail help"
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
        --fix)
            _filedir ico
            return
            ;;
        -i | --index | -w | --width | -H | --height)
            return
            ;;
        -b | --bit-depth)
            COMPREPLY=($(compgen -W "1 2 4 8 16 24 32" -- "$cur"))
            return
            ;;
        --background)
            COMPREPLY=($(compgen -W "black white red green blue yellow cyan magenta gray
                silver maroon navy olive purple teal lime" -- "$cur"))
            return
            ;;
        -t | --transparent)
            COMPREPLY=($(compgen -W "black white red green blue yellow cyan magenta gray
                silver maroon navy olive purple teal lime" -- "$cur"))
            return
            ;;
        -d | --depth)
            COMPREPLY=($(compgen -W "1 4 8 16 24 32" -- "$cur"))
            return
            ;;
        --fit)
            COMPREPLY=($(compgen -W "stretch pad crop" -- "$cur"))
            return
            ;;
        --sizes | --similarity | --frame | --png-from | --hotspot | -j | --jobs)
            return
            ;;
    esac
    # -s is --size for thumbnail and --sizes for create.
    if [[ $prev == -s || $prev == --size ]]; then
        [[ $command == thumbnail ]] &&
            COMPREPLY=($(compgen -W "16 32 48 64 128 256 512 1024" -- "$cur"))
        return
    fi

    local options="--help"
    case $command in
        info) options+=" --json --jobs" ;;
        check) options+=" --json --fix --force" ;;
        extract) options+=" --output --png --groups --like-library --quiet --verbose --index --width --height --bit-depth --force" ;;
        pack) options+=" --verbose --force" ;;
        insert) ;;
        topng) options+=" --index --width --height --bit-depth --largest --force" ;;
        tobmp) options+=" --background --index --width --height --bit-depth --largest --force" ;;
        create) options+=" --output --sizes --depth --transparent --similarity --no-smooth --fit --frame --png-from --hotspot --jobs --force" ;;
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
